// StringFormat: layout flags, language and the two alignments of text in a rectangle.
#include <kelimage/platform/gdiplus.h>

namespace Gdiplus {
namespace {
// Accepts only values from Near to Far inclusive; any other cast value is rejected.
bool IsAlignment(StringAlignment align) { return align >= StringAlignmentNear && align <= StringAlignmentFar; }
}  // namespace

StringFormat::StringFormat(INT formatFlags, LANGID language) : flags_(formatFlags), language_(language) {
  // The object is still built with its flags and language; only the pending status records that no
  // start was active.
  if (!GdiplusIsStarted()) lastStatus_ = GdiplusNotInitialized;
}

StringFormat::~StringFormat() = default;

Status StringFormat::SetAlignment(StringAlignment align) {
  // A rejected alignment is recorded as the last status and returned, and the previous alignment
  // stays.
  if (!IsAlignment(align)) return lastStatus_ = InvalidParameter;
  align_ = align;
  return Ok;
}

StringAlignment StringFormat::GetAlignment() const { return align_; }

Status StringFormat::SetLineAlignment(StringAlignment align) {
  if (!IsAlignment(align)) return lastStatus_ = InvalidParameter;
  lineAlign_ = align;
  return Ok;
}

StringAlignment StringFormat::GetLineAlignment() const { return lineAlign_; }

// Flags are stored as given, without validation.
Status StringFormat::SetFormatFlags(INT flags) {
  flags_ = flags;
  return Ok;
}

INT StringFormat::GetFormatFlags() const { return flags_; }

Status StringFormat::GetLastStatus() const {
  Status status = lastStatus_;
  // Reading clears the status, so a second call returns Ok; this const method resets it.
  lastStatus_ = Ok;
  return status;
}

}  // namespace Gdiplus
