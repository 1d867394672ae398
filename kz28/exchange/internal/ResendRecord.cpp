// The send-back record's notes: their order, and the texts that name their
// reasons for the tools and the messages.
#include "kz28/exchange/internal/ResendRecord.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kz28 {

// Keeps the send-back record: a reason code turns into fixed English text, and notes collect in a
// TJGdata's resendNotes_. A single note copies its position, kind and index from resending_, the
// mark that ResendScope sets. A whole send runs in a bracket: OpenFor remembers where its notes
// begin and puts in the records skipped earlier, entity commands add theirs, and FinishFor orders
// that stretch alone. Texts are string literals, so callers may keep the pointers.
const char* ResendWhyText(ResendWhy why) {
  switch (why) {
    case ResendWhy::LineShort:
      return "left out: a line shorter than 1e-10";
    case ResendWhy::RadiusMissing:
      return "left out: a radius of 1e-10 or less";
    case ResendWhy::FlatnessZero:
      return "left out: a flatness of 0";
    case ResendWhy::TextBlank:
      return "left out: a text of blanks only";
    case ResendWhy::DirectionZero:
      return "left out: a text direction of (0, 0)";
    case ResendWhy::DimLineShort:
      return "left out: a dimension of zero length";
    case ResendWhy::SolidCorners:
      return "left out: a solid whose corners coincide";
    case ResendWhy::SolidCode:
      return "left out: a circular solid's code not allowed";
    case ResendWhy::RingInner:
      return "left out: a ring's inner radius not inside the outer one";
    case ResendWhy::NotFinite:
      return "left out: a number that is not finite";
    case ResendWhy::Block:
      return "left out: a block insertion is never sent back";
    case ResendWhy::UnknownRecord:
      return "left out: a record the reader does not know";
    case ResendWhy::DimLineAlone:
      return "left out: a dimension's line without its value";
    case ResendWhy::Stopped:
      return "left out: stopped by Esc, nothing sent";
    case ResendWhy::DimValueFilled:
      return "changed: a blank dimension value written as the measured length";
    case ResendWhy::FlagsDropped:
      return "changed: attribute flags not written (z4 beside z5, a dimension line's)";
    case ResendWhy::MarkCode:
      return "changed: a marker code outside -7 to 11 written as -3";
    case ResendWhy::Magnification:
      return "changed: a marker magnification of 0 written as 1";
    case ResendWhy::SolidThreeCorners:
      return "changed: a four-point solid written with three corners";
    case ResendWhy::TextStyle:
      return "changed: a text style outside 0 to 10 not written as read";
    case ResendWhy::Width:
      return "changed: a width outside 0 to 30000 written as 0";
    case ResendWhy::SolidColour:
      return "changed: a solid colour outside 0 to 0xFFFFFF written as 0";
    case ResendWhy::Font:
      return "changed: an empty font name written as the current font";
    case ResendWhy::Layer:
      return "changed: a layer group or layer outside 0 to 15";
    case ResendWhy::TextBreak:
      return "changed: a line break or NUL in a text written as a blank";
    case ResendWhy::LastLineUnended:
      return "changed: the last record has no line break (the file may be cut)";
    case ResendWhy::ControlDropped:
      return "changed: a TAB or other control character dropped by the reader";
    case ResendWhy::Unreadable:
      return "changed: bytes the file's encoding cannot hold in a text";
    case ResendWhy::FontCut:
      return "changed: a font name longer than 33 units cut";
    case ResendWhy::NumberTooLarge:
      return "changed: a number too large for 15 digits, which the host reads as 0";
  }
  // Reached only by a value that matches no case; without a default label, compilers can warn when
  // a new reason has no text.
  return "not sent back as held";
}

namespace detail {

// The push runs under the buffer's guard, so a note that finds no memory marks the buffer failed
// instead of throwing. r.on is not tested here.
void ResendRecord::AddTo(TJGdata& g, ResendWhy why) {
  const TJGdata::Resending& r = g.resending_;
  g.Guarded([&] { g.resendNotes_.push_back({r.pos, r.yn, r.no, why}); });
}

// Returns the index of this send's first note for FinishFor. An index stays valid when later notes
// make the vector reallocate, where an iterator would not. There is no guard here: a failed insert
// throws to the caller.
size_t ResendRecord::OpenFor(TJGdata& g) {
  std::vector<TJwwResendNote>& notes = g.resendNotes_;
  const size_t first = notes.size();
  notes.insert(notes.end(), g.skippedRecords_.begin(), g.skippedRecords_.end());
  return first;
}

// The notes of one S_EntAll or S_EntAllp in the order of EntNo (polyline
// segments are sent after the rest), a stop first: it lost everything.
void ResendRecord::FinishFor(TJGdata& g, size_t first, bool stopped) {
  std::vector<TJwwResendNote>& notes = g.resendNotes_;
  // Notes before first belong to earlier sends and keep their places. With first = 2 and positions
  // 0, 1, 5, 3, 5, only the last three are sorted, giving 0, 1, 3, 5, 5; equal positions stay in
  // the order noted.
  const auto from = notes.begin() + static_cast<std::ptrdiff_t>(first);
  const auto byPos = [](const TJwwResendNote& x, const TJwwResendNote& y) { return x.pos < y.pos; };
  // Mostly in order already; sorting would ask for a buffer.
  if (!std::is_sorted(from, notes.end(), byPos)) std::stable_sort(from, notes.end(), byPos);
  // Inserted after the sort, which leaves from valid; the insert itself may reallocate, so from
  // must not be used afterwards.
  if (stopped) notes.insert(from, {-1, 0, 0, ResendWhy::Stopped});
}

void ResendRecord::Clear() noexcept {
  // Swapping with an empty vector also releases the room, which clear() would keep.
  // skippedRecords_ is untouched, so the next OpenFor copies it in again.
  std::vector<TJwwResendNote>().swap(g_.resendNotes_);
}

}  // namespace detail
}  // namespace kz28
