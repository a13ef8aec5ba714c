#include <QApplication>

#include <gmock/gmock.h>

// One main for every test program: widget tests need an application object, and the others do not mind one.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
