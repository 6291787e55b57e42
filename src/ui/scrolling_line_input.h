// Line input in a field of fixed width: a text longer than the field
// scrolls inside it, so that a long answer typed behind a question in the
// message box never runs over the box's border onto the panel. The keys
// are those of readLine (the line editing of ui/line_edit.h); the result
// is trimmed and runs of blanks cut to one.
#pragma once

#include "ui/layer.h"

#include <cstdint>

#include "base/short_text.h"

namespace quiblox {
struct Ui;
}

namespace quiblox::editor {

// The field starts at the screen cursor and is `width` columns wide (at
// least 1). At most `maxLength` characters are taken; a key beyond them,
// or a control key without a meaning here, beeps.
ShortText readScrollingLine(Ui& ui, int16_t maxLength, int width);

}  // namespace quiblox::editor
