#pragma once
// Apiary files read ahead on a thread of their own while the program
// opens the previous ones: reopening the apiaries of the last session
// reads one file while it decodes another. Only the bytes come from the
// thread; every check a reader makes on them stays where it is.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The whole content of a file of at most max bytes (one more shows it
// grew beyond); false when it cannot be read or is larger.
bool LitFichierBorne(const QString& chemin, QByteArray& data, qint64 max);

class TLectureAnticipee {
public:
    // Starts reading the files, in this order, each at most max bytes.
    TLectureAnticipee(const QStringList& chemins, qint64 max);
    // Waits for the thread; whatever was not taken is dropped.
    ~TLectureAnticipee();
    TLectureAnticipee(const TLectureAnticipee&) = delete;
    TLectureAnticipee& operator=(const TLectureAnticipee&) = delete;

    // The file's bytes when it is one of those read ahead and has not
    // changed since (size and time of change): true, with lu telling
    // whether the read succeeded. A file is given once. False when the
    // caller must read it itself.
    bool Prend(const QString& chemin, QByteArray& data, bool& lu);
    // Waits until every file has been read.
    void Attend();

private:
    struct Etat;
    std::unique_ptr<Etat> m;
};

// While a read-ahead is installed, LitFichierRucher takes its files from
// it. One at a time; null removes it.
void InstalleLectureAnticipee(TLectureAnticipee* l);
TLectureAnticipee* LectureAnticipee();
