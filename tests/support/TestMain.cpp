#include <QApplication>

#include <gmock/gmock.h>

// One main for every test program: widget tests need an application object, and the others do not mind one.
// Windows open on the offscreen platform unless a test run asks for a real screen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
