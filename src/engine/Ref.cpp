// The anchors behind weak handles, and the record of the handles copied while a tree is copied.
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

#include "engine/Component.h"
#include "engine/Node.h"

namespace engine::detail {

namespace {
thread_local CloneRefs* gCloning = nullptr;
}  // namespace

std::shared_ptr<RefAnchor> AnchorOf(Node& node) {
  if (!node.anchor_) {
    node.anchor_ = std::make_shared<RefAnchor>();
    node.anchor_->node = &node;
  }
  return node.anchor_;
}

std::shared_ptr<RefAnchor> AnchorOf(Component& component) {
  if (!component.anchor_) {
    component.anchor_ = std::make_shared<RefAnchor>();
    component.anchor_->component = &component;
  }
  return component.anchor_;
}

CloneRefs::CloneRefs() : outer_(gCloning) {
  assert(!outer_ && "a tree is copied inside the copy of another");
  gCloning = this;
}

CloneRefs::~CloneRefs() {
  // Whatever was not re-pointed keeps its target; the Refs no longer report to this record.
  for (RefBase* ref : refs_)
    if (ref) ref->pending_ = false;
  gCloning = outer_;
}

CloneRefs* CloneRefs::Current() { return gCloning; }

void CloneRefs::Add(RefBase* ref) { refs_.push_back(ref); }

void CloneRefs::Moved(RefBase* from, RefBase* to) {
  auto it = std::find(refs_.rbegin(), refs_.rend(), from);
  if (it != refs_.rend()) *it = to;
}

void CloneRefs::Gone(RefBase* ref) {
  auto it = std::find(refs_.rbegin(), refs_.rend(), ref);
  if (it != refs_.rend()) *it = nullptr;
}

}  // namespace engine::detail
