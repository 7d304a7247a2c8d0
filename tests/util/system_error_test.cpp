// The system's reasons of a failed file operation in German: the program's own words for what
// opening, creating, locking and writing a file can meet, and the number for everything else.
#include "util/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(SystemErrorReason, FileFailuresInTheProgramsWords) {
    const std::pair<int, const char*> cases[] = {
        {EACCES, "keine Berechtigung"},
        {EPERM, "keine Berechtigung"},
        {EROFS, "der Datentr\x84ger ist schreibgesch\x81tzt"},
        {ELOOP, "zu viele symbolische Verkn\x81pfungen"},
        {ENOSPC, "kein Platz auf dem Datentr\x84ger"},
        {EDQUOT, "kein Platz auf dem Datentr\x84ger"},
        {ENOENT, "der Ordner fehlt"},
        {EISDIR, "ein Ordner dieses Namens ist im Weg"},
        {EMFILE, "zu viele offene Dateien"},
        {EIO, "Ein-/Ausgabefehler des Datentr\x84gers"},
        {ENOLCK, "das Dateisystem kann keine Sperre setzen"},
        // No text of its own: the number, for whoever looks it up.
        {EDOM, "Systemfehler 33"},
        {4242, "Systemfehler 4242"},
    };
    for (const auto& [error, reason] : cases)
        EXPECT_EQ(system_error_reason(error), reason) << error;
}

// Whatever the value, the system's English text never reaches the user.
TEST(SystemErrorReason, NeverTheSystemsEnglish) {
    for (int error = 1; error < 140; ++error) {
        const std::string reason = system_error_reason(error);
        const std::string english = std::strerror(error);
        EXPECT_EQ(reason.find(english), std::string::npos) << error << ": " << reason;
        EXPECT_FALSE(reason.empty()) << error;
    }
}

} // namespace
