#pragma once

#include <array>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

// Pictures for the tests, and damage done to their files at the places the JPEG format names.

// The JPEG markers the tests look for or damage.
inline constexpr uchar jpegSof0 = 0xc0;
inline constexpr uchar jpegSof2 = 0xc2;
inline constexpr uchar jpegSos = 0xda;
inline constexpr uchar jpegApp0 = 0xe0;
inline constexpr uchar jpegApp14 = 0xee;
inline constexpr uchar jpegDqt = 0xdb;

// Colours far enough apart that a decoded picture shows which it was.
inline const QColor testRot{220, 30, 30};
inline const QColor testGruen{30, 200, 40};
inline const QColor testBlau{20, 40, 210};

// A picture in four flat quarters: top left, top right, bottom left, bottom right.
QImage Geviertelt(QSize groesse, const std::array<QColor, 4> &farben);
QImage Einfarbig(QSize groesse, QColor farbe);

// What a file's frame header (SOF) says, and whether it carries Adobe's colour marker.
struct TJpegRahmen
{
    int marker = 0; // 0xc0 baseline, 0xc2 progressive
    int praezision = 0;
    int hoehe = 0;
    int breite = 0;
    int komponenten = 0;
    bool adobe = false;
};
TJpegRahmen LeseRahmen(const QByteArray &jpeg);

QByteArray MitGroesse(QByteArray jpeg, int breite, int hoehe);
QByteArray MitPraezision(QByteArray jpeg, int bits);
// The first component refers to quantisation table 3, which the file never defines: libjpeg
// looks for it only when decoding starts.
QByteArray OhneQuantisierungstabelle(QByteArray jpeg);
// A second frame header after the scan data, which libjpeg meets only after the last row.
QByteArray MitZweitemRahmenAmEnde(QByteArray jpeg);
// The length field of the first segment with that marker (the scan header included) set to laenge.
QByteArray MitSegmentLaenge(QByteArray jpeg, uchar marker, int laenge);
// Ends halfway through the scan data.
QByteArray Abgeschnitten(const QByteArray &jpeg);

::testing::AssertionResult FarbeEtwa(QRgb ist, QColor soll, int toleranz = 12);
