#pragma once
// A query on the database named by its alias: the statement as lines,
// parameters by name, and when open a buffered two-way cursor over the rows.
// Components are QObjects; objectName is the component's name and the owner
// is the QObject parent.

#include "db/Connection.h"
#include "db/Field.h"
#include "db/Param.h"
#include "db/SqlText.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {

class Database;

// Position of a row, valid while the query stays open on the same result.
struct Bookmark
{
    int row = -1;
    quint64 generation = 0;
    bool isValid() const { return row >= 0; }
};

class Query : public QObject
{
    Q_OBJECT
  public:
    explicit Query(QObject* owner = nullptr);
    ~Query() override;

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);

    // The statement. Any change closes the query and reads the parameters
    // again; values of parameters that keep their name are kept.
    SqlText& SQL() { return sql_; }
    const SqlText& SQL() const { return sql_; }

    // Parameters in the order of their first use in the statement: ":name"
    // outside quotes and comments (":=" is not one). Names match without
    // regard to case; an unknown name raises rtl::Exception.
    Param& ParamByName(const QString& name);
    Param* FindParam(const QString& name);
    int ParamCount() const { return static_cast<int>(params_.size()); }
    Param& param(int index) { return *params_.at(index); }

    // Runs the statement and keeps its rows. A statement that yields no
    // columns raises rtl::Exception "Error creating cursor handle". An unbound
    // parameter raises rtl::Exception naming it and the statement's first line;
    // an engine failure raises DatabaseError with the engine's text. The query
    // stays closed on every failure.
    void Open();
    // Tells the database that Open() will follow with the parameters as they
    // are now (see Connection::readAhead). Never throws: a statement that
    // cannot run says so when it is opened.
    void ReadAhead();
    void Close();
    bool Active() const { return active_; }
    void setActive(bool active);
    // Runs the statement (DML, blocks) without keeping a result.
    void ExecSQL();
    qint64 RowsAffected() const { return rowsAffected_; }

    // Cursor. After Open the first row is current. Next on the last row sets
    // Eof and stays; Prior on the first sets Bof and stays. Movement on a
    // closed query raises rtl::Exception.
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance); // returns how far it moved
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const; // rows of the open result
    int RecNo() const;       // 1-based current row; 0 when empty
    void setRecNo(int recNo);
    Bookmark GetBookmark() const;
    // Raises rtl::Exception for a bookmark of another result.
    void GotoBookmark(const Bookmark& bookmark);
    bool BookmarkValid(const Bookmark& bookmark) const;

    // Fields of the open result, in the order of the columns. A Field stays
    // valid while its query lives: reopening reuses it by name, and while it
    // has no column it reads null.
    Field& FieldByName(const QString& name); // raises "Field 'X' not found"
    Field* FindField(const QString& name);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) { return *fields_.at(index); }
    QStringList FieldNames() const;

    // While the count is above 0, no afterScroll or dataChanged signals go out;
    // EnableControls sends one dataChanged when something changed meanwhile.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // Current row cell, for Field; null when there is no current row.
    const QVariant& cell(int column) const;
    // Any cell of the open result without moving the cursor (for grids that
    // show every row); null outside the result or when closed.
    const QVariant& valueAt(int row, int column) const;

  signals:
    void afterOpen();
    void beforeClose();
    void afterClose();
    void afterScroll();
    // Rows or position changed: for data-aware controls.
    void dataChanged();

  private:
    friend class Field;
    void statementChanged();
    QString ownerPrefix() const; // "Q_Name: " for messages, or ""
    void checkActive() const;
    template <typename T> T& requireNamed(T* found, const QString& kind, const QString& name) const;
    Connection& resolveConnection(Database*& database);
    // Binds, sends and turns every engine failure into a DatabaseError.
    ResultSet runStatement(Database*& database);
    BoundParams bindParams() const;
    void scrolled();
    void buildFields();
    void retireFields();
    QString displayFormat(const QString& fieldName) const;
    void setDisplayFormat(const QString& fieldName, const QString& format);

    QString databaseName_;
    SqlText sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> retiredFields_;       // kept so references stay valid
    std::vector<std::pair<QString, QString>> displayFormats_; // upper-case name, format
    ResultSet result_;
    Database* database_ = nullptr; // while open
    bool active_ = false;
    int row_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    quint64 generation_ = 0;
    qint64 rowsAffected_ = 0;
    int controlsDisabled_ = 0;
    bool changedWhileDisabled_ = false;
};

} // namespace db
