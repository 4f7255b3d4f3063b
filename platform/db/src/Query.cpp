/*
 * Runs a statement against the database found by alias and moves a cursor over the rows held in
 * memory. A change to the statement closes the query and rebuilds the parameters; Open() then
 * binds them, executes, stores the result, builds the fields and registers with the database,
 * which can close the query later. The cursor is row_ with the two flags bof_ and eof_, and
 * movements end in scrolled(), which sends the signals or holds them back while controls are
 * disabled. Field objects are retired rather than deleted, so that references to them last.
 */
#include "db/Query.h"

#include "ParamScanner.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "rtl/Exception.h"

#include <algorithm>

namespace db {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Maps a cell's Qt type to a field type; types not listed here give Unknown.
FieldType typeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldType::Float;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return FieldType::DateTime;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

// The name accessor is passed as a member pointer so that parameters and fields share one search.
// The first match wins.
template <typename T, typename Name>
T* findNamed(const std::vector<std::unique_ptr<T>>& items, const QString& name, Name nameOf)
{
    const auto it = std::find_if(items.begin(), items.end(),
                                 [&](const auto& item) { return sameName(((*item).*nameOf)(), name); });
    return it == items.end() ? nullptr : it->get();
}

} // namespace

template <typename T> T& Query::requireNamed(T* found, const QString& kind, const QString& name) const
{
    if (!found)
        throw rtl::Exception(QStringLiteral("%1%2 '%3' not found").arg(ownerPrefix(), kind, name));
    return *found;
}

Query::Query(QObject* owner) : QObject(owner), sql_([this] { statementChanged(); }) {}

// Close() also takes the query off the database's list, which would otherwise keep a pointer to a
// destroyed object.
Query::~Query()
{
    // Quietly: receivers may be going away with the owner.
    blockSignals(true);
    Close();
}

void Query::setDatabaseName(const QString& alias)
{
    // Compared with regard to case, unlike the alias lookup, so a new spelling of the same alias
    // still closes the query.
    if (alias == databaseName_)
        return;
    Close();
    databaseName_ = alias;
}

void Query::statementChanged()
{
    Close();
    const QStringList names = detail::scanParamNames(sql_.statement());
    // The old list must stay in place until the loop ends, since FindParam() searches it for
    // values to carry over. Parameters are created anew, so a Param reference taken before the
    // change must not be used after it.
    std::vector<std::unique_ptr<Param>> fresh;
    fresh.reserve(names.size());
    for (const QString& name : names) {
        auto param = std::make_unique<Param>(name);
        if (Param* old = FindParam(name); old && old->isBound())
            param->setValue(old->Value());
        fresh.push_back(std::move(param));
    }
    params_ = std::move(fresh);
}

Param* Query::FindParam(const QString& name)
{
    // Accepts the name with or without its leading colon.
    return findNamed(params_, name.startsWith(u':') ? name.mid(1) : name, &Param::name);
}

Param& Query::ParamByName(const QString& name)
{
    return requireNamed(FindParam(name), QStringLiteral("Parameter"), name);
}

BoundParams Query::bindParams() const
{
    BoundParams bound;
    bound.reserve(params_.size());
    for (const auto& p : params_) {
        if (!p->isBound()) {
            // The message quotes the first line that is not blank, to identify the statement
            // without printing all of it.
            QString firstLine;
            for (const QString& line : sql_.lines())
                if (!line.trimmed().isEmpty()) {
                    firstLine = line.trimmed();
                    break;
                }
            throw rtl::Exception(
                QStringLiteral("No value for parameter '%1' in statement: %2").arg(p->name(), firstLine));
        }
        bound.push_back({p->name(), p->boundValue()});
    }
    return bound;
}

ResultSet Query::runStatement(Database*& database)
{
    const QString statement = sql_.statement();
    if (statement.trimmed().isEmpty())
        throw rtl::Exception(QStringLiteral("%1No SQL statement available").arg(ownerPrefix()));
    // Parameters are checked before the connection is resolved, so a forgotten value is reported
    // without connecting to the database.
    const BoundParams params = bindParams();
    Connection& connection = resolveConnection(database);
    // Only execute() is inside the try: a missing alias or a failed connect keeps its own
    // exception, while engine failures become a DatabaseError carrying the statement.
    try {
        return connection.execute(statement, params);
    } catch (const EngineError& e) {
        throw DatabaseError(e.text(), statement);
    } catch (const rtl::Exception&) {
        throw;
    } catch (const std::exception& e) {
        throw DatabaseError(QString::fromStdString(e.what()), statement);
    }
}

Connection& Query::resolveConnection(Database*& database)
{
    database = Database::findByAlias(databaseName_);
    if (!database) {
        throw rtl::Exception(QStringLiteral("%1Database '%2' not found").arg(ownerPrefix(), databaseName_));
    }
    // This may open the database, so running a query can be what makes the connection.
    return database->connection();
}

void Query::Open()
{
    if (active_)
        return;
    Database* database = nullptr;
    // The steps up to the column check work on locals; a failure there leaves the query closed
    // with its members unchanged.
    ResultSet result = runStatement(database);
    if (result.columns.isEmpty())
        throw rtl::Exception(QStringLiteral("Error creating cursor handle"));

    result_ = std::move(result);
    // Reads the columns and rows from result_, so it has to follow the move.
    buildFields();
    database_ = database;
    database_->datasetOpened(this);
    active_ = true;
    // A new number for each opening makes bookmarks of earlier results invalid.
    ++generation_;
    rowsAffected_ = result_.rowsAffected;
    row_ = result_.rows.empty() ? -1 : 0;
    bof_ = true;
    eof_ = result_.rows.empty();
    emit afterOpen();
    scrolled();
}

void Query::ReadAhead()
{
    try {
        const QString statement = sql_.statement();
        if (statement.trimmed().isEmpty())
            return;
        Database* database = nullptr;
        // Errors are dropped, since Open() goes through the same checks and reports them.
        resolveConnection(database).readAhead(statement, bindParams());
    } catch (const std::exception&) {
    }
}

void Query::Close()
{
    if (!active_)
        return;
    // Sent while the query is still active, so receivers can still read the current row.
    emit beforeClose();
    if (database_)
        database_->datasetClosed(this);
    database_ = nullptr;
    active_ = false;
    retireFields();
    result_ = ResultSet();
    row_ = -1;
    bof_ = eof_ = true;
    emit afterClose();
    // afterClose goes out even while controls are disabled; only dataChanged is put off until
    // EnableControls().
    if (ControlsDisabled())
        changedWhileDisabled_ = true;
    else
        emit dataChanged();
}

void Query::buildFields()
{
    retireFields();
    for (int c = 0; c < result_.columns.size(); ++c) {
        // The type comes from the first non-null value in the column, so a column with no rows or
        // only nulls is Unknown. Rows may be shorter than the column list, hence the size check.
        FieldType type = FieldType::Unknown;
        for (const auto& row : result_.rows)
            if (c < static_cast<int>(row.size()) && !row[c].isNull()) {
                type = typeOf(row[c]);
                break;
            }
        const QString& name = result_.columns.at(c);
        // A duplicate column name gets its own field; lookups find the first.
        auto it = std::find_if(retiredFields_.begin(), retiredFields_.end(),
                               [&](const auto& f) { return sameName(f->name_, name); });
        if (it != retiredFields_.end()) {
            // Moving the pointer leaves the Field at its address, so references held by callers
            // now read the new column. Removing it from the retired list keeps a second column of
            // the same name from taking the same object.
            std::unique_ptr<Field> field = std::move(*it);
            retiredFields_.erase(it);
            field->index_ = c;
            field->name_ = name;
            field->type_ = type;
            fields_.push_back(std::move(field));
        } else {
            fields_.push_back(std::make_unique<Field>(*this, c, name, type));
        }
    }
}

void Query::retireFields()
{
    for (auto& field : fields_) {
        // No column has index -1, so a retired field reads null even after the query is open
        // again.
        field->index_ = -1;
        retiredFields_.push_back(std::move(field));
    }
    fields_.clear();
}

void Query::setActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

// Any result already open stays open with its cursor unmoved; only the affected-row count is
// replaced.
void Query::ExecSQL()
{
    Database* database = nullptr;
    rowsAffected_ = runStatement(database).rowsAffected;
}

QString Query::ownerPrefix() const
{
    return objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
}

void Query::checkActive() const
{
    if (!active_)
        throw rtl::Exception(
            QStringLiteral("%1Cannot perform this operation on a closed dataset").arg(ownerPrefix()));
}

void Query::First()
{
    checkActive();
    row_ = result_.rows.empty() ? -1 : 0;
    bof_ = true;
    eof_ = result_.rows.empty();
    scrolled();
}

void Query::Last()
{
    checkActive();
    // With no rows this gives -1, the value for no current row.
    row_ = static_cast<int>(result_.rows.size()) - 1;
    eof_ = true;
    bof_ = result_.rows.empty();
    scrolled();
}

// The end flags are set only by trying to pass an end, not by landing on it, so a loop until Eof()
// still handles the last row. With 5 rows and row_ at 3, MoveBy(1) reaches row 4 with eof_ false,
// while MoveBy(4) aims at 7, stops at 4, sets eof_ and returns 1.
int Query::MoveBy(int distance)
{
    checkActive();
    // An empty result has both flags set, so it returns here, and no signal is sent.
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0)
        return 0;
    const int count = static_cast<int>(result_.rows.size());
    bof_ = eof_ = false;
    int target = row_ + distance;
    if (target >= count) {
        target = count - 1;
        eof_ = true;
    } else if (target < 0) {
        target = count > 0 ? 0 : -1;
        bof_ = true;
    }
    const int moved = target - row_;
    row_ = target;
    if (count == 0)
        bof_ = eof_ = true;
    scrolled();
    return moved;
}

void Query::Next()
{
    MoveBy(1);
}

void Query::Prior()
{
    MoveBy(-1);
}

bool Query::Eof() const
{
    return !active_ || eof_;
}

bool Query::Bof() const
{
    return !active_ || bof_;
}

bool Query::IsEmpty() const
{
    return !active_ || result_.rows.empty();
}

int Query::RecordCount() const
{
    checkActive();
    return static_cast<int>(result_.rows.size());
}

int Query::RecNo() const
{
    checkActive();
    return row_ + 1;
}

void Query::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > static_cast<int>(result_.rows.size()))
        throw rtl::Exception(QStringLiteral("Record number %1 out of range").arg(recNo));
    // Record numbers start at 1 and row_ at 0. Both flags are cleared even on the first or last
    // record.
    row_ = recNo - 1;
    bof_ = eof_ = false;
    scrolled();
}

Bookmark Query::GetBookmark() const
{
    // Without a current row the bookmark is the default one, whose row of -1 makes isValid()
    // false.
    if (!active_ || row_ < 0)
        return Bookmark();
    return Bookmark{row_, generation_};
}

bool Query::BookmarkValid(const Bookmark& bookmark) const
{
    // The generation check rejects a bookmark kept across a reopen even when its row number exists
    // in the new result.
    return active_ && bookmark.isValid() && bookmark.generation == generation_ &&
           bookmark.row < static_cast<int>(result_.rows.size());
}

void Query::GotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    if (!BookmarkValid(bookmark))
        throw rtl::Exception(QStringLiteral("Record not found"));
    row_ = bookmark.row;
    bof_ = eof_ = false;
    scrolled();
}

Field* Query::FindField(const QString& name)
{
    return findNamed(fields_, name, &Field::FieldName);
}

Field& Query::FieldByName(const QString& name)
{
    return requireNamed(FindField(name), QStringLiteral("Field"), name);
}

QStringList Query::FieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names.append(f->FieldName());
    return names;
}

void Query::DisableControls()
{
    ++controlsDisabled_;
}

void Query::EnableControls()
{
    // An unmatched call is ignored, which keeps the count from going below zero.
    if (controlsDisabled_ == 0)
        return;
    // Calls nest, and only the outermost one sends the signal. An afterScroll that was held back
    // is not sent later.
    if (--controlsDisabled_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        emit dataChanged();
    }
}

const QVariant& Query::cell(int column) const
{
    return valueAt(row_, column);
}

const QVariant& Query::valueAt(int row, int column) const
{
    // The return is a reference, so the null value needs static storage. References to real cells
    // point into result_ and end with it when the query closes.
    static const QVariant none;
    if (!active_ || row < 0 || row >= static_cast<int>(result_.rows.size()))
        return none;
    const auto& cells = result_.rows[row];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[column] : none;
}

void Query::scrolled()
{
    if (ControlsDisabled()) {
        changedWhileDisabled_ = true;
        return;
    }
    emit afterScroll();
    emit dataChanged();
}

QString Query::displayFormat(const QString& fieldName) const
{
    for (const auto& [name, format] : displayFormats_)
        if (sameName(name, fieldName))
            return format;
    return QString();
}

void Query::setDisplayFormat(const QString& fieldName, const QString& format)
{
    // Replaces the format of a known name so that each name has one entry. Storing an empty format
    // makes DisplayText() fall back to plain text.
    for (auto& [name, existing] : displayFormats_)
        if (sameName(name, fieldName)) {
            existing = format;
            return;
        }
    displayFormats_.emplace_back(fieldName, format);
}

} // namespace db
