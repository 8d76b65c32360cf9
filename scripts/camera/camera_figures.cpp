// The screen camera's figures: intervals between the pictures it saw, and which logic ticks those
// pictures showed.
#include "camera_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "engine/percentile.h"

camera_figures figure_film(const film& f, const std::vector<drawn_frame>& frames) {
    camera_figures c;
    c.pictures = static_cast<long>(f.changes_s.size());
    c.span_s = f.last_grab_s - f.first_grab_s;
    c.pictures_per_s = c.span_s > 0 ? static_cast<double>(c.pictures) / c.span_s : 0;
    std::vector<double> gaps;
    long on_time = 0;
    for (size_t i = 1; i < f.changes_s.size(); i++) {
        const double ms = (f.changes_s[i] - f.changes_s[i - 1]) * 1000.0;
        gaps.push_back(ms);
        on_time += ms >= TICK_MS - ON_TIME_MS && ms <= TICK_MS + ON_TIME_MS;
    }
    c.median_ms = percentile(gaps, 0.5);
    c.p95_ms = percentile(gaps, 0.95);
    c.on_time = gaps.empty() ? 0 : static_cast<double>(on_time) / static_cast<double>(gaps.size());
    if (frames.empty()) return c;

    // Ticks counted through every run of the loop: a run starts again from 0.
    std::vector<long> tick(frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        const long before = i ? frames[i - 1].tick : 0;
        const long step = frames[i].tick >= before ? frames[i].tick - before : frames[i].tick;
        tick[i] = (i ? tick[i - 1] : 0) + step;
    }
    // Frames from the last one begun before the first grab (the picture already up) to the last
    // one begun a guard before the last grab.
    const double end_s = f.last_grab_s - FILM_END_GUARD_S;
    size_t first = frames.size(), last = 0;
    bool any = false;
    for (size_t i = 0; i < frames.size(); i++) {
        if (frames[i].began_s <= f.first_grab_s) first = i;
        if (frames[i].began_s <= end_s) last = i, any = true;
    }
    c.ticks = c.unseen = c.skipped = 0;
    if (!any || first == frames.size() || last <= first) return c;
    c.ticks = tick[last] - tick[first];
    for (size_t i = first + 1; i <= last; i++) c.skipped += std::max(0L, tick[i] - tick[i - 1] - 1);
    std::set<long> seen;
    size_t shown = first;  // the newest frame begun before the picture
    for (double t : f.changes_s) {
        while (shown + 1 < frames.size() && frames[shown + 1].began_s <= t) shown++;
        if (shown > first && shown <= last) seen.insert(tick[shown]);
    }
    // A repeated frame shows the tick of the one before it, which may lie before the film.
    seen.erase(tick[first]);
    c.unseen = c.ticks - static_cast<long>(seen.size());
    return c;
}

bool read_film(const std::string& path, film& f) {
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (!in) return false;
    f = film{};
    bool first = false, last = false;
    char word[32];
    double value = 0;
    while (std::fscanf(in, "%31s %lf", word, &value) == 2) {
        if (!std::strcmp(word, "first_grab")) {
            f.first_grab_s = value;
            first = true;
        } else if (!std::strcmp(word, "last_grab")) {
            f.last_grab_s = value;
            last = true;
        } else if (!std::strcmp(word, "change")) {
            f.changes_s.push_back(value);
        } else if (!std::strcmp(word, "grabs")) {
            f.grabs = static_cast<long>(value);
        }
    }
    std::fclose(in);
    return first && last;
}

bool read_frames(const std::string& path, const std::string& loop, std::vector<drawn_frame>& out) {
    std::FILE* in = std::fopen(path.c_str(), "r");
    if (!in) return false;
    out.clear();
    char name[64];
    drawn_frame d;
    while (std::fscanf(in, "%63s %ld %lf", name, &d.tick, &d.began_s) == 3)
        if (loop == name) out.push_back(d);
    std::fclose(in);
    return true;
}
