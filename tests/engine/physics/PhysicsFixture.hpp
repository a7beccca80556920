/*
 * Gives physics tests a world, short helpers to build boxes and bodies in it, and a component that
 * turns contact callbacks into text lines that can be counted. A test builds its objects, attaches
 * logs, advances with Steps and then compares the lines. Reports are logged from the hearer's
 * side, so each of two touching objects needs its own log to check both directions.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "tests/support/TestWorld.hpp"

// Writes down every contact report its object hears, as "trigger enter Other" and so on.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> lines;
  // Set by collision reports only; trigger reports and Clear leave it as it was. Its collider
  // pointers are of use only while those colliders exist.
  Collision2D lastCollision;

  // Matches the whole line, so objects that share a name are counted together.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  void Clear() { lines.clear(); }

  void OnTriggerEnter2D(Collider2D& other) override { Add("trigger enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("trigger stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("trigger exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override { Add("collision enter", *c.collider, &c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("collision stay", *c.collider, &c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("collision exit", *c.collider, &c); }

 private:
  void Add(const char* what, Collider2D& other, const Collision2D* c = nullptr) {
    // The name is copied into the line, so the log can still be read after the other object is
    // destroyed.
    lines.push_back(std::string(what) + " " + other.gameObject().name());
    if (c) lastCollision = *c;
  }
};

// A headless world with physics, stepping one physics step per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  TestWorld world;
  // Must stay declared after world, because members are initialised in declaration order and this
  // one uses the engine.
  PhysicsWorld& physics = world.engine().AddSystem<PhysicsWorld>();

  // Exactly n physics steps.
  void Steps(int n) { world.Step(n, Time::fixedDeltaTime()); }

  GameObject& Object(const std::string& name, Vector2 position, int layer = 0) {
    GameObject& object = world.engine().CreateGameObject(name);
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    return object;
  }

  // Without a Body call the collider stays static. The size is the full width and height, centred
  // on the position: height 1 at y -0.5 has its top at 0.
  BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, int layer = 0,
                     bool trigger = false) {
    // Built, so the collider wakes with its size already set.
    Engine::BuildScope build(world.engine());
    GameObject& object = Object(name, position, layer);
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }

  // Call it after parenting any child colliders that the new body should take over.
  Rigidbody2D& Body(GameObject& object, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetBodyType(type);
    return body;
  }

  ContactLog& Log(GameObject& object) { return object.AddComponent<ContactLog>(); }
};
