#pragma once
// Walks the apiaries of the exploitation of the current year: the workshop
// first, then every apiary folder of the year. An apiary open in a tab is
// given itself; any other is read into a document the walker owns until
// its next step.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TOBox;

class TrrList {
public:
    // ouverts: the documents open in the main window's tabs.
    explicit TrrList(const QList<TOBox*>& ouverts = {});
    ~TrrList();
    TrrList(const TrrList&) = delete;
    TrrList& operator=(const TrrList&) = delete;

    // "Atelier", then the apiary folders of the current year.
    QStringList sListe;
    int iRR = 0;

    // Apiary id of sListe (0 the workshop); none beyond the list or when
    // its file is missing or unreadable (an unreadable file is named to the
    // user once, SignaleIllisible). The document read before by the walker
    // is freed first.
    TOBox* Get(int id);
    // From the workshop, or from the first apiary with sansAtel. An apiary
    // that gives none is passed over, so the walk
    //   for (TOBox* b = w.First(); b; b = w.Next())
    // meets every apiary that can be read.
    TOBox* First(bool sansAtel = false);
    TOBox* Next();

    // The document of the last step was read by the walker (not open).
    bool Lu() const { return m_NewO != nullptr && m_courant == m_NewO.get(); }
    // The file the document of the last step was read from (empty when it
    // is open in a tab).
    const QString& Fichier() const { return m_fichier; }

private:
    QList<TOBox*> m_ouverts;
    std::unique_ptr<TOBox> m_NewO;
    TOBox* m_courant = nullptr;
    QString m_fichier;
};
