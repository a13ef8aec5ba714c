#include "results/FbClient.h"

#include <map>
#include <mutex>

#include <QLibrary>

#include "results/DatenbankFehler.h"

namespace {
using FbGetMasterInterface = Firebird::IMaster *(*)();
}

QString StandardClientBibliothek()
{
#ifdef Q_OS_WIN
    return QStringLiteral("fbclient.dll");
#else
    return QStringLiteral("libfbclient.so.2");
#endif
}

Firebird::IMaster *LadeFbClient(const QString &bibliothek)
{
    // Loaded on a database thread: two of them may load at once (a thread left to the client as its
    // window went, and the next window's).
    static std::mutex sperre;
    static std::map<QString, Firebird::IMaster *> geladen;
    const std::lock_guard gesperrt(sperre);
    if (auto gefunden = geladen.find(bibliothek); gefunden != geladen.end())
        return gefunden->second;

    // Loaded so that it can never be unloaded: it stays when this handle goes.
    QLibrary bib(bibliothek);
    bib.setLoadHints(QLibrary::PreventUnloadHint);
    if (!bib.load())
        throw TDatenbankFehler(QStringLiteral("Die Firebird-Clientbibliothek \"%1\" kann nicht geladen werden: %2")
                                   .arg(bibliothek, bib.errorString()));
    auto holeMaster = reinterpret_cast<FbGetMasterInterface>(bib.resolve("fb_get_master_interface"));
    if (!holeMaster)
        throw TDatenbankFehler(
            QStringLiteral("\"%1\" ist keine Firebird-Clientbibliothek der Version 3 oder neuer").arg(bibliothek));
    Firebird::IMaster *master = holeMaster();
    geladen.emplace(bibliothek, master);
    return master;
}
