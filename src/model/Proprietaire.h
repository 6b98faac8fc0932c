#pragma once
// What a hive needs from the document that owns it. The apiary document
// implements it; a hive without owner behaves as in a northern apiary
// without date list.
#include <QString>
#include <QStringList>

class TDateStack;

class TProprietaire {
public:
    virtual ~TProprietaire() = default;
    // The document's visit dates, where every new visit date is placed.
    virtual TDateStack* DatesVisites() { return nullptr; }
    // Latitude of the apiary, degrees (negative south).
    virtual double Latitude() const { return 0; }
    // Hive models: the default list then the user's own.
    virtual QStringList Modeles() const;
};
