#pragma once

#include "ui/layer.h"

#include <string_view>

#include "base/short_text.h"

namespace quiblox {

struct Ui;

// Lists the files of the directory and extension of `name`, in columns of
// 15 characters, page by page.
void listMatchingFiles(Ui& ui, bool fillPage, int lineWidth, std::string_view name);

// The wildcard pattern for the files like `name`: same directory, same
// extension, any base name ("C:\PUZ\PUZ1.KXD" gives "C:\PUZ\*.KXD").
ShortText makeFilePattern(std::string_view name);

}  // namespace quiblox
