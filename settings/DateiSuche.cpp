/*
 * Finds a directory entry whose name may differ in case from the one asked for, using a listing
 * taken once at construction; entries created later are not seen.
 */
#include "settings/DateiSuche.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

TDateiSuche::TDateiSuche(const QString &ordner)
    : eintraege_(
        QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort))
    , ordner_(ordner)
{
    // The binary search in Finde needs this order, and it also settles which of several spellings
    // is tried first.
    std::sort(eintraege_.begin(), eintraege_.end());
    for (const QString &eintrag : eintraege_)
        schreibungen_[eintrag.toCaseFolded()].append(eintrag);
}

QString TDateiSuche::Finde(const QString &name) const
{
    // An exact match wins over other spellings, even when it is a folder.
    if (std::binary_search(eintraege_.cbegin(), eintraege_.cend(), name))
        return name;
    const auto gefunden = schreibungen_.find(name.toCaseFolded());
    if (gefunden == schreibungen_.end())
        return name;
    // A folder of that name in another case is no file to read: it is passed over.
    for (const QString &schreibung : gefunden->second)
        if (QFileInfo(QDir(ordner_).filePath(schreibung)).isFile())
            return schreibung;
    return name;
}

QString FindeDatei(const QString &pfad)
{
    const QFileInfo datei(pfad);
    if (datei.exists())
        return pfad;
    const QString name = datei.fileName();
    // Only the file name is corrected; the directory part stays as given.
    return pfad.left(pfad.size() - name.size()) + TDateiSuche(datei.path()).Finde(name);
}
