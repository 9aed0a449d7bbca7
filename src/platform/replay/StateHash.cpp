/*
 * Boils a game's state down to one 64-bit number by feeding names, flags, numbers and positions,
 * in a set order, into a running hash. Game and Store each start a fresh Fnv, hand it to helpers
 * that walk the store and the object trees, and read the result at the end. The order of the calls
 * is part of the result, so moving or adding a value changes the hashes.
 */
#include "platform/replay/StateHash.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"

namespace kickvale {
namespace {

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
    }
    // Length first, so "ab"+"c" and "a"+"bc" differ.
    void Text(std::string_view text) {
        Number(text.size());
        Bytes(text.data(), text.size());
    }
    void Number(std::uint64_t value) { Bytes(&value, sizeof value); }
    void Float(float value) {
        if (value == 0.0f) value = 0.0f;  // -0 and 0 are one position
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Number(bits);
    }
    std::uint64_t Get() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

void AddStore(Fnv& fnv, const SettingsStore& store) {
    for (const auto& [key, value] : store.Entries()) {
        fnv.Text(key);
        if (const int* number = std::get_if<int>(&value)) {
            // The 0 or 1 marks the kind, so the number 5 and the text "5" cannot feed the same
            // bytes.
            fnv.Number(0);
            // Widened with its sign: -1 becomes eight 0xff bytes.
            fnv.Number(static_cast<std::uint64_t>(static_cast<std::int64_t>(*number)));
        } else {
            fnv.Number(1);
            fnv.Text(std::get<std::string>(value));
        }
    }
}

void AddObjects(Fnv& fnv, const SceneObject& root) {
    for (const auto& child : root.Children()) {
        // A destroyed object takes its whole subtree out of the walk.
        if (child->IsDestroyed()) continue;
        fnv.Text(child->name);
        fnv.Number(child->ActiveSelf() ? 1 : 0);
        const Vec3 position = child->transform.Position();
        fnv.Float(position.x);
        fnv.Float(position.y);
        fnv.Float(position.z);
        fnv.Float(child->transform.Rotation());
        // The count ties children to their parent: without it, a child B of A and a sibling B
        // after A would feed the same bytes.
        fnv.Number(child->Children().size());
        AddObjects(fnv, *child);
    }
}

}  // namespace

std::uint64_t StateHash::Game(Engine& engine, const Values& handOver) {
    Fnv fnv;
    fnv.Text(engine.ActiveScreen());
    AddStore(fnv, engine.Store());
    AddObjects(fnv, engine.SceneRoot());
    AddObjects(fnv, engine.PersistentRoot());
    for (const auto& [name, value] : handOver) {
        fnv.Text(name);
        fnv.Text(value);
    }
    return fnv.Get();
}

std::uint64_t StateHash::Store(const SettingsStore& store) {
    Fnv fnv;
    AddStore(fnv, store);
    return fnv.Get();
}

std::string StateHash::Text(std::uint64_t hash) {
    // Sixteen digits and the closing zero; 255 gives "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace kickvale
