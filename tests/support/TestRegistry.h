#pragma once
// Test classes register themselves; each area's executable runs them all.
//
//   class TestJourDate : public QObject { Q_OBJECT private slots: ... };
//   TAVORIN_TEST(TestJourDate)
//   #include "TestJourDate.moc"      // when the class is in a .cpp
#include <QObject>
#include <functional>

int EnregistreTest(const char* name, std::function<QObject*()> factory);

#define TAVORIN_TEST(Class) \
    static const int Class##_enregistre = EnregistreTest(#Class, [] { return new Class; });
