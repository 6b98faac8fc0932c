#pragma once
// A plain picture of an apiary's map: background, hive symbols with their
// names and queen colours. Stands in the tabs until the full map view.
#include <QWidget>

class TOBox;

class TApercuRucherWidget : public QWidget {
    Q_OBJECT
public:
    explicit TApercuRucherWidget(TOBox* doc, QWidget* parent = nullptr);
    TOBox* Document() const { return m_doc; }
    QSize sizeHint() const override { return {800, 600}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TOBox* m_doc;
};
