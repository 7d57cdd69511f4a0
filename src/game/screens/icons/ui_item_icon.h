#pragma once
// An item icon: picture "icon", quality-tinted "frame" and "back", count "num", and the marks
// "lock", "icon_ex" (unavailable), "create" (can be crafted), "fragment" (by quality), "stars",
// "level" and "seal" of equipment. While in use it holds its item; pooled, only a weak hold, so an
// icon whose item is gone is dropped from the pool instead of waiting for it for ever.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"

namespace game {

class item;

class ui_item_icon : public engine::component {
public:
    static void describe(engine::fields<ui_item_icon>& f) { f("m_fragments", &ui_item_icon::m_fragments); }

    // Binds the icon to `citem` and draws it.
    void init(std::shared_ptr<item> citem);
    // Draws the bound item again and clears the marks.
    void restart();
    void set_frame(bool frame);
    void set_unavailable(bool unavailable);
    void set_lock(bool islock);
    void set_create(bool canCreate);
    // Picture white, "selected" and "equiped" hidden.
    void SetStatus();
    // "num" shows `num`, or nothing below 2.
    void SetNum(std::int32_t num);
    // "num" shows has/need, red while short.
    void SetNum(std::int32_t has, std::int32_t need);
    void SetColor();
    // Stars, "+level" and the seal of equipment.
    void SetEquip();

    // Pooling keeps the item weakly; taking the icon again holds it once more.
    void release_item();
    // The item shown, or the one it showed while pooled (null once that item is gone).
    std::shared_ptr<item> bound() const { return m_item ? m_item : m_pooled.lock(); }
    void take_back(std::shared_ptr<item> citem) { m_item = std::move(citem); }

    std::shared_ptr<item> m_item;
    // A fragment's mark by quality: the first for quality 2 and below, then one per quality.
    std::vector<std::string> m_fragments;

private:
    // Shows "fragment" on a fragment, with the mark of its quality.
    void set_fragment();
    void show_child(const char* path, bool shown);
    std::weak_ptr<item> m_pooled;
};

}  // namespace game
