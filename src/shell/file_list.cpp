// Placeholder definitions until the file list is written.
#include "shell/file_list.h"

namespace quiblox {

void listMatchingFiles(Program&, bool, int, std::string_view) {}

}  // namespace quiblox
