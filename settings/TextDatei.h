#pragma once

#include <QByteArray>
#include <QString>

// One of the installation's text files in the working directory, read the way the competition
// software's Pascal code reads it: 8-bit lines in the ANSI code page, no byte-order mark, no length
// limit. A line ends at LF, at CR LF or at a CR that is the last byte; any other CR is dropped from
// the line's text. A Ctrl-Z (0x1A) at the start of a line ends the text; inside a line it is text.
//
// The file is read whole when the object is made and closed at once, so nothing stays open.
class TTextDatei final
{
public:
    // A file that cannot be opened or read is not an error: it reads as an empty file, and
    // IstOffen() tells the callers that care.
    explicit TTextDatei(const QString &name);

    bool IstOffen() const { return geoeffnet_; }

    // True at the end of the bytes and at a Ctrl-Z that ended the text.
    bool IstZuEnde() const;

    // The next line without its line end; empty once the text has ended.
    QString LiesZeile();

    // Reads a number word the way Pascal's Readln(f, zahl) does: skips every byte up to 0x20, across
    // line ends, takes the word up to the next such byte (at most 32 bytes) and drops the rest of the
    // word's line. A Ctrl-Z met while skipping ends the text, as the file system's end-of-file mark it
    // is, instead of being passed over like a blank. Empty when the text ends before a word.
    QString LiesWort();

private:
    QByteArray inhalt_;
    qsizetype pos_ = 0;
    bool geoeffnet_ = false;
};
