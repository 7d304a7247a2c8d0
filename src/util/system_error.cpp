#include "util/system_error.h"

#include "util/codepage.h"

#include <cerrno>

namespace {

struct Reason {
    int error;
    const char* text; // code page 437
};

// The failures of opening, creating, locking, writing and renaming a file.
constexpr Reason REASONS[] = {
    {ENOSPC, "kein Platz auf dem Datenträger"_cp437},
    {EDQUOT, "kein Platz auf dem Datenträger"_cp437},
    {EACCES, "keine Berechtigung"},
    {EPERM, "keine Berechtigung"},
    {EROFS, "der Datenträger ist schreibgeschützt"_cp437},
    {ELOOP, "zu viele symbolische Verknüpfungen"_cp437},
    {ENAMETOOLONG, "der Name ist zu lang"},
    {ENOENT, "der Ordner fehlt"},
    {ENOTDIR, "der Ordner fehlt"},
    {EISDIR, "ein Ordner dieses Namens ist im Weg"},
    {EEXIST, "eine Datei dieses Namens ist im Weg"},
    {ENXIO, "sie ist ein Gerät oder eine Verbindung, keine Datei"_cp437},
    {ENODEV, "sie ist ein Gerät oder eine Verbindung, keine Datei"_cp437},
    {ETXTBSY, "die Datei wird gerade als Programm ausgeführt"_cp437},
    {EBUSY, "die Datei ist belegt"},
    {EAGAIN, "die Datei ist vorübergehend gesperrt"_cp437},
    {EINTR, "der Vorgang wurde unterbrochen"},
    {EMFILE, "zu viele offene Dateien"},
    {ENFILE, "zu viele offene Dateien"},
    {ENOMEM, "zu wenig Speicher"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers"_cp437},
    {EFBIG, "die Datei ist zu groß"_cp437},
    {EOVERFLOW, "die Datei ist zu groß"_cp437},
    {ENOLCK, "das Dateisystem kann keine Sperre setzen"},
    {EOPNOTSUPP, "vom Dateisystem nicht unterstützt"_cp437},
    {ESTALE, "die Verbindung zum Netzlaufwerk ist verloren"},
    {EXDEV, "die Dateien liegen auf verschiedenen Datenträgern"_cp437},
};

} // namespace

std::string system_error_reason(int error) {
    for (const Reason& r : REASONS)
        if (r.error == error) return r.text;
    return "Systemfehler " + std::to_string(error);
}
