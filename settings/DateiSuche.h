#pragma once

#include <map>

#include <QString>
#include <QStringList>

// The installation's files carry the names the competition software gives them (FCONFIG.DAT,
// SPRACH_TABELLE.DEU, Sponsoring1.jpg), and a Windows disk finds them in any letter case; a folder
// copied from one may hold fconfig.dat or SPONSORING1.JPG. Where the file system tells case apart, a
// file is found here all the same: the name as written wins, and of several other spellings of it the
// one that sorts first by character code (capitals before small letters: FCONFIG.dat before fconfig.dat).
class TDateiSuche final
{
public:
    // Lists the folder once, so that many names cost one listing.
    explicit TDateiSuche(const QString &ordner = QStringLiteral("."));

    // The name of a file of the folder as the folder spells it; the name as given when no entry is
    // spelt so in any case, or when only folders are.
    QString Finde(const QString &name) const;

private:
    QStringList eintraege_;                       // every entry, sorted by character code
    std::map<QString, QStringList> schreibungen_; // case-folded name: its spellings, in that order
    QString ordner_;
};

// One file, found as above in the folder its path names (the working directory for a bare name); the
// path's folder part stays as given. A file that exists under the path as written costs no listing.
QString FindeDatei(const QString &pfad);
