#pragma once
// The window that imports a visit pasted from a message of the phone
// application: the message and its code on the left, the preview of what
// will be stored on the right. Every change it makes (visits, coordinates)
// can be taken back with "Annuler et fermer" on each apiary it touched.
#include "exchange/MessageVisite.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class TOBox;
class TrbRe;

class TImportForm : public QWidget {
    Q_OBJECT
public:
    explicit TImportForm(QWidget* parent = nullptr);

    // Installed by the main window.
    std::function<TOBox*()> Courant;                       // the current apiary
    std::function<TOBox*(const QString& nom)> OuvreRucher; // an apiary of the year, exactly that name
    // Whether box is still an open document: one closed meanwhile is
    // neither undone nor touched.
    std::function<bool(const TOBox* box)> DocumentOuvert;
    std::function<void()> Actualise;                       // the panels and the map

    void Go();
    // "Coller et traiter" with the given text (the clipboard's, from the
    // button).
    void Traite(const QString& texte);
    void Enregistrer();
    void AnnulerEtFermer();

    TrbRe* reImport = nullptr;
    TrbRe* ImportMemo = nullptr;
    QAction* bColler = nullptr;
    QAction* bEnreg = nullptr;
    QAction* bAutre = nullptr;
    QAction* bAnnul = nullptr;
    QAction* bClose = nullptr;

private:
    bool VoirVisite();
    void ER(const QString& message);
    void affCode(const QString& code);
    TOBox* Ouvre(const QString& nom);
    void Marque(TOBox* box);

    QString sData;
    bool rrDif = true;
    TMessageVisite m_lu;
    QHash<TOBox*, int> m_marques; // the undo step of each apiary at opening
};
