#include "platform/runtime_error.h"

#include <string_view>

namespace quiblox::platform {
namespace {

struct ErrorText {
  int number;
  std::string_view text;
};

// DOS error numbers and the run-time error numbers of the file and device
// routines.
constexpr ErrorText kTexts[] = {
    {2, "Datei nicht gefunden"},
    {3, "Pfad nicht gefunden"},
    {4, "Zu viele offene Dateien"},
    {5, "Zugriff verweigert"},
    {6, "Ung\x81ltiges Dateihandle"},
    {12, "Ung\x81ltiger Dateizugriffscode"},
    {15, "Ung\x81ltige Laufwerksnummer"},
    {100, "Lesefehler auf Datentr\x84ger"},
    {101, "Schreibfehler auf Datentr\x84ger"},
    {102, "Datei ohne Namen"},
    {103,
     "Datei nicht ge\x94" "ffnet"},
    {104,
     "Datei nicht zum Lesen ge\x94" "ffnet"},
    {105,
     "Datei nicht zum Schreiben ge\x94" "ffnet"},
    {106, "Ung\x81ltiges Zahlenformat"},
    {150, "Datentr\x84ger ist schreibgesch\x81tzt"},
    {152, "Laufwerk nicht bereit"},
    {160, "Ger\x84tefehler beim Schreiben"},
    {161, "Ger\x84tefehler beim Lesen"},
    {162, "Hardwarefehler"},
    {203, "Zuwenig Speicher"},
};

}  // namespace

std::string runtimeErrorReport(int number) {
  std::string_view text = "Ein-/Ausgabefehler";
  for (const ErrorText& entry : kTexts)
    if (entry.number == number) text = entry.text;
  return "Laufzeitfehler " + std::to_string(number) + ": " + std::string(text);
}

int runtimeErrorExitCode(int number) { return number >= 1 && number <= 255 ? number : 255; }

}  // namespace quiblox::platform
