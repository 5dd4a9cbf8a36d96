/*
 * Answers questions about the recorded draw calls by walking the records in the order they were
 * drawn. Names must match whole, except in findText, which looks for a part. The pointers handed
 * out lead into the record list, so they hold only until the next add or clear.
 */
#include "platform/gfx/draw_log.hpp"

#include <algorithm>

namespace rt {

int DrawLog::count(DrawKind what) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](const DrawRecord& r) { return r.what == what; }));
}

int DrawLog::count(DrawKind what, std::string_view name) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const DrawRecord& r) {
        return r.what == what && r.name == name;
    }));
}

const DrawRecord* DrawLog::find(DrawKind what, std::string_view name) const {
    for (const DrawRecord& r : records_)
        if (r.what == what && r.name == name) return &r;
    return nullptr;
}

std::vector<const DrawRecord*> DrawLog::all(DrawKind what, std::string_view name) const {
    std::vector<const DrawRecord*> out;
    for (const DrawRecord& r : records_)
        if (r.what == what && r.name == name) out.push_back(&r);
    return out;
}

std::vector<std::string> DrawLog::texts() const {
    std::vector<std::string> out;
    for (const DrawRecord& r : records_)
        if (r.what == DrawKind::Text) out.push_back(r.name);
    return out;
}

const DrawRecord* DrawLog::findText(std::string_view part) const {
    // The test on the kind comes first because names of sprites and backgrounds share this field.
    // An empty part matches the first text.
    for (const DrawRecord& r : records_)
        if (r.what == DrawKind::Text && r.name.find(part) != std::string::npos) return &r;
    return nullptr;
}

}  // namespace rt
