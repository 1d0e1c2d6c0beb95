#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; outlives the object.
struct LifeToken {
    bool alive = true;
};

class Object;

// The engine's objects: game objects, components and assets. Handles read null once an object
// is destroyed; its memory is kept while something pins it (a running async task of it).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    bool IsDestroyed() const { return !token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }

    // Keeps the memory alive past destruction; see design notes on async tasks.
    virtual void Pin();
    virtual void Unpin();
    int PinCount() const { return pins_; }

    // Destroys at the end of this frame's update phase (game objects, components and assets).
    static void Destroy(Object* obj);
    static void Destroy(Object* obj, float delaySeconds);
    static void DestroyImmediate(Object* obj);
    // Marks a game object (or a component's object) to survive single-mode scene loads.
    static void DontDestroyOnLoad(Object* obj);

    virtual std::string GetName() const { return {}; }

protected:
    friend class Engine;
    friend class GameObject;
    // Called once when the object dies; the engine frees the memory once unpinned.
    void MarkDead() { token_->alive = false; }
    // Hands the memory to the engine, which frees it at the end of the frame once unpinned.
    void Release();
    bool released_ = false;
    // Destroy was called and takes effect at the end of this frame's update phase.
    bool destroyQueued_ = false;

private:
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
    int pins_ = 0;
};

// A weak handle. Reads null once its object is destroyed ("a destroyed object compares equal
// to nothing").
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token()) {}

    T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    // Identity of the referenced object, also after it is destroyed.
    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void Reset(T* p) {
        ptr_ = p;
        if (p) token_ = static_cast<const Object*>(p)->Token();
        else token_.reset();
    }
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// True for null pointers and destroyed objects.
inline bool IsNull(const Object* o) { return o == nullptr || o->IsDestroyed(); }

// Pins an object for the scope's length.
class PinGuard {
public:
    explicit PinGuard(Object* o) : o_(o) { if (o_) o_->Pin(); }
    ~PinGuard() { if (o_) o_->Unpin(); }
    PinGuard(const PinGuard&) = delete;
    PinGuard& operator=(const PinGuard&) = delete;
private:
    Object* o_;
};

}  // namespace engine
