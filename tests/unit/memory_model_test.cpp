// The collector against a model: random object graphs are built, roots come
// and go, and after every collection exactly the objects the model can reach
// are alive, with their fields intact. A second test runs the string and
// weak-set operations in stress mode, where every allocation collects and
// moves objects, to catch any address held across an allocation.
#include <map>
#include <random>
#include <set>

#include "memory_fixture.h"
#include "vm/memory/strings.h"
#include "vm/memory/weak_set.h"

namespace {

struct ModelObject {
  uint32_t fields[3] = {0, 0, 0};
  uint32_t tag = 0;
};

}  // namespace

TEST_F(MemoryTest, CollectionsKeepExactlyWhatTheModelReaches) {
  ClassRec* node = makeClass(4);  // three references and a tag
  std::mt19937 random(12345);
  std::map<ObjHandle, ModelObject> model;  // exactly the objects reachable from the roots
  std::vector<uint32_t>& roots = testRoots();
  uint32_t nextTag = 1;

  // Reachability in the model; what it no longer reaches may be collected at
  // the next allocation, so it is forgotten at once.
  auto prune = [&] {
    std::set<ObjHandle> reach;
    std::vector<ObjHandle> work(roots.begin(), roots.end());
    while (!work.empty()) {
      ObjHandle x = work.back();
      work.pop_back();
      if (!x || !reach.insert(x).second) continue;
      for (uint32_t f : model[x].fields) work.push_back(f);
    }
    for (auto it = model.begin(); it != model.end();) it = reach.count(it->first) ? std::next(it) : model.erase(it);
  };
  auto randomModelObject = [&] {
    auto it = model.begin();
    std::advance(it, long(random() % model.size()));
    return it->first;
  };

  for (int round = 0; round < 15; round++) {
    for (int i = 0; i < 100; i++) {
      ObjHandle h = newObject(node);
      ASSERT_NE(h, 0u);
      ASSERT_EQ(model.count(h), 0u) << "a live handle was handed out again";
      ModelObject m;
      m.tag = nextTag++;
      for (uint32_t& f : m.fields)
        if (!model.empty() && random() % 3 != 0) f = randomModelObject();
      uint32_t* p = handleToPointer(h);
      for (int k = 0; k < 3; k++) p[1 + k] = m.fields[k];
      p[4] = m.tag;
      switch (random() % 4) {
        case 0:  // a new root
          roots.push_back(h);
          model[h] = m;
          break;
        case 1:  // stored into a reachable object (cycles happen), dropping what was there
          if (!model.empty()) {
            ObjHandle holder = randomModelObject();
            int k = int(random() % 3);
            model[h] = m;
            model[holder].fields[k] = h;
            handleToPointer(holder)[1 + k] = h;
            prune();
          }
          break;
        default:  // garbage at once, with a larger block now and then so
                  // that allocation fills the heap and collects by itself
          if (random() % 3 == 0) {
            ASSERT_NE(newArray(TYPE_BYTE, 2000), 0u);
          }
          break;
      }
      if (!roots.empty() && random() % 12 == 0) {
        roots.erase(roots.begin() + long(random() % roots.size()));
        prune();
      }
    }
    collect();
    ASSERT_EQ(heap.entryCount - heap.freeCount, model.size()) << "round " << round;
    for (const auto& [x, m] : model) {
      ASSERT_TRUE(isHandle(x));
      const uint32_t* p = handleToPointer(x);
      for (int k = 0; k < 3; k++) ASSERT_EQ(p[1 + k], m.fields[k]);
      ASSERT_EQ(p[4], m.tag);
    }
  }
  EXPECT_GT(heap.collections, 15u) << "allocation collected on its own too";
}

TEST_F(MemoryTest, StringAndWeakSetOperationsSurviveStressMode) {
  heap.gcStress = true;
  ClassRec* c = makeClass(1);
  ObjHandle set = newObject(weakSetCls);
  testRoots().push_back(set);
  ObjHandle storage = newObjectArray(objectCls, 1);
  handleToPointer(set)[1] = storage;
  std::vector<ObjHandle> members;
  for (int i = 0; i < 25; i++) {
    newArray(TYPE_INT, i);  // garbage, so that every collection moves things
    ObjHandle s = newStringFromUtf8(7, reinterpret_cast<const uint8_t*>("x\xC3\xA9y\xE0\xA0\x80"));
    testRoots().push_back(s);
    int32_t n = 0;
    ObjHandle copy = copyString(s, &n);
    testRoots().push_back(copy);
    ASSERT_EQ(n, 4);
    ASSERT_EQ(std::u16string(stringChars(copy), 4), u"x\u00e9y\u0800");
    ObjHandle member = newObject(c);
    handleToPointer(member)[1] = uint32_t(i);
    testRoots().push_back(member);
    members.push_back(member);
    weakSetAdd(set, member);
  }
  ASSERT_EQ(handleToPointer(set)[2], 25u);
  ObjHandle refs = weakSetGetRefs(set);
  ASSERT_NE(refs, 0u);
  for (int i = 0; i < 25; i++) EXPECT_EQ(handleToPointer(refs)[4 + i], members[size_t(i)]);
  ObjHandle all = newArrayOfArrays("[I", 2, 3);
  EXPECT_NE(all, 0u);
  uint32_t written = 0;
  uint8_t* text = stringToUtf8(testRoots()[1], nullptr, false, &written);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), written), "x\xC3\xA9y\xE0\xA0\x80");
  heap.gcStress = false;
  std::string m;
  EXPECT_TRUE(verifyHeap(&m)) << m;
  EXPECT_EQ(nativeStackDepth(), 0u);
}
