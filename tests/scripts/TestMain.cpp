#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLoggingCategory>

// The model's client owns a network thread, which needs an application object.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Every fed contents state logs a summary line; it would bury the failures.
    QLoggingCategory::setFilterRules("jovanta.model.info=false");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
