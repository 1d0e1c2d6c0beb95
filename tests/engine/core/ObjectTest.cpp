#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {
struct Base : Behaviour {};
struct Derived : Base {};
struct Other : Behaviour {};
}  // namespace

TEST(Object, HandlesReadNullOnceDestroyed) {
    TestWorld world;
    auto& go = world.CreateObject("A");
    auto& c = go.AddComponent<Other>();
    Ref<GameObject> goRef = &go;
    Ref<Other> cRef = &c;
    Ref<Other> cRef2 = cRef;
    EXPECT_TRUE(goRef && cRef);
    Object::Destroy(&c);
    world.Step();
    EXPECT_FALSE(cRef);
    EXPECT_TRUE(cRef2 == nullptr);
    EXPECT_TRUE(goRef);
    EXPECT_EQ(go.GetComponent<Other>(), nullptr);
    Object::DestroyImmediate(&go);
    EXPECT_FALSE(goRef);
    world.Step();  // memory goes at the end of the frame; the handles stay null
    EXPECT_FALSE(goRef);
}

TEST(Object, DestroyedOwnerIsNeverCalled) {
    TestWorld world;
    auto& go = world.CreateObject("A");
    auto& c = go.AddComponent<Other>();
    int calls = 0;
    Event<> ev;
    ev.Add(Delegate<void()>(&c, [&] { ++calls; }));
    ev.Add(Delegate<void()>(static_cast<int*>(nullptr), [&] { ++calls; }));
    ev.Invoke();
    EXPECT_EQ(calls, 2);
    Object::DestroyImmediate(&go);
    ev.Invoke();
    EXPECT_EQ(calls, 3) << "only the ownerless handler still runs";
}

TEST(Object, GetComponentsInHierarchyOrderWithAndWithoutInactive) {
    TestWorld world;
    auto& root = world.CreateObject("root");
    auto& a = world.CreateObject("a", &root.transform());
    auto& b = world.CreateObject("b", &root.transform());
    auto& a1 = world.CreateObject("a1", &a.transform());
    auto* d0 = &root.AddComponent<Derived>();
    auto* d1 = &a1.AddComponent<Derived>();
    auto* b0 = &b.AddComponent<Base>();
    a.SetActive(false);

    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{d0, b0}));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true), (std::vector<Base*>{d0, d1, b0}));
    EXPECT_EQ(root.GetComponentsInChildren<Derived>(true), (std::vector<Derived*>{d0, d1}));
    EXPECT_EQ(a1.GetComponentInParent<Base>(), d0) << "inactive a1 and a are passed over";
    EXPECT_EQ(a1.GetComponentInParent<Base>(true), d1);
    EXPECT_EQ(a1.GetComponentsInParent<Derived>(true), (std::vector<Derived*>{d1, d0}));
    EXPECT_EQ(root.GetComponent<Other>(), nullptr);
    EXPECT_EQ(GameObject::Find("a1"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("b"), &b);
    EXPECT_EQ(FindObjectsOfType<Derived>(false).size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Derived>(true).size(), 2u);
}

TEST(Object, InstanceIdsAreUnique) {
    TestWorld world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    EXPECT_NE(a.GetInstanceID(), a.transform().GetInstanceID());
}

TEST(Object, OperationsOnADestroyedObjectAreRefused) {
    TestWorld world;
    auto& go = world.CreateObject("Gone");
    Object::DestroyImmediate(&go);
    go.SetActive(false);  // memory is still valid until the end of the frame
    EXPECT_TRUE(world.LoggedError("SetActive refused: the object 'Gone' has been destroyed."));
    EXPECT_THROW(go.AddComponent<Other>(), std::logic_error);
}

TEST(Transform, EulerAnglesReadBackAsSet) {
    TestWorld world;
    auto& parent = world.CreateObject("p");
    auto& go = world.CreateObject("c", &parent.transform());
    for (Vector3 e : {Vector3{0, 0, 270}, Vector3{0, 0, -20}, Vector3{10, 200, -370}}) {
        go.transform().localEulerAngles(e);
        EXPECT_EQ(go.transform().localEulerAngles(), e);
        go.transform().eulerAngles(e);
        EXPECT_EQ(go.transform().eulerAngles(), e) << "parent has no rotation";
    }
}

TEST(Transform, SetParentKeepsWorldPlacement) {
    TestWorld world;
    auto& p = world.CreateObject("p");
    p.transform().position({10, 5, 0});
    p.transform().localScale({2, 2, 1});
    p.transform().localEulerAngles({0, 0, 90});
    auto& c = world.CreateObject("c");
    c.transform().position({12, 5, 0});
    c.transform().SetParent(&p.transform(), true);
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.y, 5, 1e-4);
    Vector3 l = c.transform().localPosition();
    EXPECT_NEAR(l.x, 0, 1e-4);
    EXPECT_NEAR(l.y, -1, 1e-4);
    EXPECT_NEAR(c.transform().lossyScale().x, 1, 1e-4);
    c.transform().SetParent(nullptr, false);
    EXPECT_NEAR(c.transform().position().y, -1, 1e-4) << "local values kept when world position does not stay";
}

TEST(Transform, ZeroScaleNeverProducesNaN) {
    TestWorld world;
    auto& p = world.CreateObject("p");
    p.transform().localScale({0, 1, 1});
    auto& c = world.CreateObject("c", &p.transform());
    c.transform().position({3, 4, 0});
    Vector3 l = c.transform().localPosition();
    Vector3 w = c.transform().position();
    for (float v : {l.x, l.y, l.z, w.x, w.y, w.z}) EXPECT_FALSE(std::isnan(v));
    auto& d = world.CreateObject("d");
    d.transform().SetParent(&p.transform(), true);
    Vector3 s = d.transform().localScale();
    for (float v : {s.x, s.y, s.z}) EXPECT_FALSE(std::isnan(v));
}

TEST(Transform, SiblingOrderAndReparentActivation) {
    TestWorld world;
    auto& p = world.CreateObject("p");
    auto& a = world.CreateObject("a", &p.transform());
    auto& b = world.CreateObject("b", &p.transform());
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);

    struct E : Behaviour {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    auto& e = a.AddComponent<E>();
    a.transform().SetParent(&hidden.transform());
    EXPECT_EQ(e.disables, 1);
    a.transform().SetParent(&p.transform());
    EXPECT_EQ(e.enables, 2);
}

TEST(Math, QuaternionEulerRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{0, 60, 0}, Vector3{20, 30, 40}}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
    Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
}
