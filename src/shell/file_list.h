#pragma once

#include <string_view>

namespace quiblox {

struct Program;

// Lists the files of the directory and extension of `name`, in columns of
// 15 characters, page by page.
void listMatchingFiles(Program& program, bool fillPage, int lineWidth, std::string_view name);

}  // namespace quiblox
