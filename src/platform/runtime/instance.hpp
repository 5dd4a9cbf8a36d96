#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/gfx/draw.hpp"
#include "platform/particles/particles.hpp"
#include "platform/physics/mask.hpp"
#include "platform/physics/physics.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/util/colour.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

class Instance;

// A generation-checked instance id: index in the world's slot table and the slot's generation.
// A stale id (the instance was removed, the room changed) reads as absent, never dangles.
struct InstanceId {
    uint32_t index = 0;
    uint32_t gen = 0;  // 0 = no instance
    constexpr bool operator==(const InstanceId&) const = default;
    explicit operator bool() const { return gen != 0; }
    uint64_t packed() const { return (static_cast<uint64_t>(gen) << 32) | index; }
    static InstanceId unpack(uint64_t v) {
        return {static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
    }
};

// How other instances are kept across frames.
class InstanceRef {
public:
    InstanceRef() = default;
    InstanceRef(const Instance* inst);  // NOLINT: a raw instance turns into a reference freely
    InstanceRef(InstanceId id) : id_(id) {}
    // The instance if it still exists (removed or gone with its room: nullptr).
    Instance* get() const;
    Instance* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    InstanceId id() const { return id_; }
    bool operator==(const InstanceRef& o) const { return id_ == o.id_; }

private:
    InstanceId id_;
};

// A timer: -1 is off. Setting it remembers the frame, since a timer is never counted down in the
// frame in which it was armed (so one armed early in a frame does not lose that frame).
class TimerSlot {
public:
    TimerSlot& operator=(int n);
    operator int() const { return value_; }  // NOLINT: reads like the number it holds
    int armedFrame() const { return armedFrame_; }
    void countDown() { --value_; }
    void off() { value_ = -1; }

private:
    int value_ = -1;
    int armedFrame_ = -1;
};

// A path followed by an instance: named polyline, speed in px per frame (0 halts).
struct PathFollow {
    std::string name;
    double speed = 0;
    double position = 0;  // distance travelled along the path
    bool active = false;
    bool absolute = true;
    Vec2 offset;  // relative paths start where the instance stood
};

// What a change of kind in place carries over. Aligned to a cache line, so what every query reads
// (the first fields and the kept box after them) spans two lines of memory.
struct alignas(64) InstanceCore {
    double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
    SpriteId sprite = kNoSprite;
    bool visible = true, active = true, removed = false, persistent = false;

private:
    friend class Instance;
    friend class World;
    // The mask's box relative to the position, and the picture, scale and angle it holds for: a move
    // alone keeps it. A sprite id no picture has, so the first call computes it; a change of kind
    // forgets it.
    mutable SpriteId keptSprite_ = kNoSprite - 1;
    mutable bool keptPoint_ = false;  // no mask, or no outline: the box is the position
    mutable double keptXscale_ = 0, keptYscale_ = 0, keptAngle_ = 0;
    mutable Box keptLocal_;

public:
    InstanceId id;
    uint64_t order = 0;
    const KindDef* kind = nullptr;
    double xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    double alpha = 1, frame = 0, frameSpeed = 1;
    Colour blend = Colour::White;
    int depth = 0;
    std::array<TimerSlot, 4> timer{};
    PathFollow path;
    BodyH body;
    bool bodyActive = true;  // the second flag: pinned, paralysed or passable bodies
    // Room end reaches an instance a panel froze only when it must close its books (the score
    // board banking a level the player restarts from the pause panel).
    bool roomEndWhileInactive = false;
    EffectSlot slot1, slot2;
    // Last values pushed to or read from the body, so only real changes teleport it.
    double syncX = 0, syncY = 0, syncAngle = 0, syncXscale = 1, syncYscale = 1;
};

// The physics view of one instance, in game units (px, px per frame, degrees clockwise).
class Body {
public:
    explicit Body(Instance& inst);
    bool exists() const;
    Vec2 velocity() const;
    double vx() const { return velocity().x; }
    double vy() const { return velocity().y; }
    double speed() const;
    void setVelocity(Vec2 pxPerFrame);
    double angularVelocity() const;
    void setAngularVelocity(double radPerSec);
    double rotation() const;  // degrees clockwise
    void setRotation(double degCw);
    void setPosition(Vec2 px);  // teleport the body and the instance
    void impulseAt(Vec2 pointPx, Vec2 impulse);
    void localImpulse(Vec2 local);
    void forceAt(Vec2 pointPx, Vec2 force);
    void angularImpulse(double v);
    void setActive(bool on);  // the body's own switch, apart from deactivation
    bool active() const;
    void setFixedRotation(bool on);
    void setBullet(bool on);
    double mass() const;
    BodyH handle() const;

private:
    Instance& inst_;
};

enum class EndAction { Restart };

struct AsyncMessage {
    std::map<std::string, std::string> fields;
};

class Instance : public InstanceCore {
public:
    virtual ~Instance() = default;
    virtual void onCreate() {}
    virtual void onBeginStep() {}
    virtual void onStep() {}
    virtual void onEndStep() {}
    virtual void onTimer0() {}
    virtual void onTimer1() {}
    virtual void onTimer2() {}
    virtual void onTimer3() {}
    virtual void onDraw();
    virtual void onDrawEnd() {}
    virtual void onDrawGui() {}
    virtual void onAnimationEnd() {}
    virtual void onPress() {}
    virtual void onRelease() {}
    virtual void onHold() {}
    virtual void onDoubleTap() {}
    virtual void onGlobalPress() {}
    virtual void onGlobalRelease() {}
    virtual void onBackPress() {}
    virtual void onBackHold() {}
    virtual void onBackRelease() {}
    virtual void onRoomStart() {}
    virtual void onRoomEnd() {}
    virtual void onGameStart() {}
    virtual void onUser(int) {}
    virtual void onAsync(const AsyncMessage&) {}

    Body phy() { return Body(*this); }
    const std::string& kindName() const { return kind->name; }
    bool is(std::string_view kindOrFamily) const;
    template <class T>
    T& as() {
#ifndef NDEBUG
        return dynamic_cast<T&>(*this);
#else
        return static_cast<T&>(*this);
#endif
    }
    // Removes this instance: the calling handler finishes, then nothing finds it.
    void destroy();
    // Bounding box of the mask after scale and rotation; no mask: the position.
    // Kept while the picture, angle and scale stay the same (exactly the same numbers).
    Box bbox() const {
        // Bit for bit: one test instead of four, and the same numbers always give the same box.
        auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
        if ((static_cast<uint64_t>(static_cast<uint32_t>(sprite ^ keptSprite_)) |
             (bits(xscale) ^ bits(keptXscale_)) | (bits(yscale) ^ bits(keptYscale_)) |
             (bits(angle) ^ bits(keptAngle_))) != 0)
            refreshBox();
        if (keptPoint_) return {x, y, x, y};
        return {keptLocal_.l + x, keptLocal_.t + y, keptLocal_.r + x, keptLocal_.b + y};
    }
    const MaskShape* mask() const;
    // Whether the mask as placed holds the point (on the edge counts; no mask holds nothing).
    bool maskHolds(Vec2 p) const;
    // Whether this mask, placed at `at`, overlaps or touches the mask of `other` where it stands.
    bool maskMeets(const Placement& at, const Instance& other) const;
    Placement placement() const {
        return {{x, y}, xscale, yscale, angle};
    }
    // Follows a named path at a speed in px per frame (0 halts, the speed may change any frame);
    // after the last point it goes on from the first. A relative path starts where the instance is.
    void startPath(const std::string& name, double speed, EndAction end = EndAction::Restart,
                   bool absolute = true);
    void endPath() {
        path.active = false;
    }

private:
    void refreshBox() const;
    mutable MaskCache maskCache_;  // the outline at the current scale
};

}  // namespace rt
