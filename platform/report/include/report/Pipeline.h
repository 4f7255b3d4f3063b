#pragma once
// The rows a report walks through. The engine needs only a two-way cursor with
// positions (group footers look back at the group's last row) and values by
// field name, so any data source can feed a report without the engine knowing it.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace report {

class Pipeline
{
  public:
    virtual ~Pipeline() = default;

    // A closed pipeline prints like an empty one.
    virtual bool isOpen() const = 0;
    virtual int recordCount() const = 0;
    // Zero-based index of the current row; equals recordCount() past the end.
    virtual int position() const = 0;
    virtual void moveTo(int row) = 0;
    // Value of a field of the current row; names match without regard to case.
    // Throws ReportError for an unknown field.
    virtual QVariant value(const QString& field) const = 0;
    virtual QStringList fieldNames() const = 0;

    void first() { moveTo(0); }
    void next() { moveTo(position() + 1); }
    bool eof() const { return !isOpen() || position() >= recordCount(); }
    bool isEmpty() const { return !isOpen() || recordCount() == 0; }
};

// Rows held in memory: for tests, for reports built from computed lists.
class MemoryPipeline : public Pipeline
{
  public:
    MemoryPipeline() = default;
    MemoryPipeline(QStringList fields, std::vector<std::vector<QVariant>> rows);

    void setData(QStringList fields, std::vector<std::vector<QVariant>> rows);
    void appendRow(std::vector<QVariant> row);
    void setOpen(bool open);

    bool isOpen() const override { return open_; }
    int recordCount() const override { return static_cast<int>(rows_.size()); }
    int position() const override { return pos_; }
    void moveTo(int row) override;
    QVariant value(const QString& field) const override;
    QStringList fieldNames() const override { return fields_; }

  private:
    int indexOf(const QString& field) const;

    QStringList fields_;
    std::vector<std::vector<QVariant>> rows_;
    int pos_ = 0;
    bool open_ = true;
};

} // namespace report
