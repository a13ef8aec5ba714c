#pragma once

#include <QProxyStyle>

// The grids' scroll bars take exactly the height that 22 rows and the title row leave, so that the
// result grid shows whole rows only and stays in line with the rank column.
class TGitterStil final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit TGitterStil(QObject *eltern);

    void setzeRollbalkenBreite(int breite) { rollbalkenBreite_ = breite; }

    int pixelMetric(PixelMetric metrik, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    int rollbalkenBreite_ = -1;
};
