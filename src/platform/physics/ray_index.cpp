#include "platform/physics/ray_index.h"

namespace cs {
namespace {
// About two tiles: a short ray crosses one or two columns, and a column holds
// the few shapes around it.
constexpr float kColumnWidth = 2.0f;
// A world spread wider than this many columns gets wider columns instead.
constexpr float kMostColumns = 1 << 15;
// So few shapes are quicker looked at in turn than sorted (a level's moving
// ones, usually).
constexpr size_t kFewEntries = 24;
}  // namespace

void RayIndex::add(b2Body& body, bool withTriggers, uintptr_t askOwnerBit) {
  if (!body.IsEnabled()) return;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetUserData().pointer == 0 || (f->IsSensor() && !withTriggers)) continue;
    for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
      entries_.push_back({f, child, f->GetAABB(child), f->GetFilterData().categoryBits,
                          (f->GetUserData().pointer & askOwnerBit) != 0, f->GetUserData().pointer});
  }
}

void RayIndex::refreshBoxes() {
  for (Entry& e : entries_) e.box = e.fixture->GetAABB(e.child);
  if (columns_ != 1 || invWidth_ != 0) {
    sortIntoColumns();
    return;
  }
  // One column holds every shape in turn: only its span changes.
  minX_ = entries_[0].box.lowerBound.x;
  maxX_ = entries_[0].box.upperBound.x;
  for (const Entry& e : entries_) {
    minX_ = std::min(minX_, e.box.lowerBound.x);
    maxX_ = std::max(maxX_, e.box.upperBound.x);
  }
}

void RayIndex::sortIntoColumns() {
  seen_.assign(entries_.size(), 0);
  castCount_ = 0;
  start_.clear();
  items_.clear();
  itemCategories_.clear();
  columns_ = 0;
  if (entries_.empty()) return;
  minX_ = entries_[0].box.lowerBound.x;
  maxX_ = entries_[0].box.upperBound.x;
  for (const Entry& e : entries_) {
    minX_ = std::min(minX_, e.box.lowerBound.x);
    maxX_ = std::max(maxX_, e.box.upperBound.x);
  }
  if (entries_.size() <= kFewEntries) {
    invWidth_ = 0;  // one column: every shape, looked at in turn
    columns_ = 1;
  } else {
    const float width = std::max(kColumnWidth, (maxX_ - minX_) / kMostColumns);
    invWidth_ = 1 / width;
    columns_ = static_cast<int>((maxX_ - minX_) * invWidth_) + 1;
    columns_ = std::clamp(columns_, 1, static_cast<int>(kMostColumns) + 1);
  }
  // Counted, then placed: one array for every column.
  start_.assign(static_cast<size_t>(columns_) + 1, 0);
  for (const Entry& e : entries_)
    for (int c = column(e.box.lowerBound.x), last = column(e.box.upperBound.x); c <= last; ++c) ++start_[c + 1];
  for (int c = 0; c < columns_; ++c) start_[c + 1] += start_[c];
  items_.resize(start_[columns_]);
  itemCategories_.resize(start_[columns_]);
  fill_.assign(start_.begin(), start_.end() - 1);
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const uint32_t passes = e.category | (e.askOwner ? kAsksOwner : 0);
    for (int c = column(e.box.lowerBound.x), last = column(e.box.upperBound.x); c <= last; ++c) {
      itemCategories_[fill_[c]] = passes;
      items_[fill_[c]++] = i;
    }
  }
}

}  // namespace cs
