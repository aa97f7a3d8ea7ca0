#pragma once
// A statement prepared once and run many times with bound values, as the old framework's prepared statement:
// Bind(index, value) with 0-based indexes, BindType to say how a value is stored, and SQLExecute/SQLSelect that
// take the values in order as arguments (they replace the bound ones) or use those bound before.
// A statement whose text failed to prepare is still an object: every run fails with that error.

#include "framework/core/Variant.h"
#include "framework/db/DbConnection.h"
#include "framework/db/RecordSet.h"

#include <QByteArray>

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

namespace fw {

class PreparedStatement {
public:
    // How a bound value is stored (the old framework's SQLITE_* bind types).
    enum BindKind { BindNull, BindBlob, BindBoolean, BindDouble, BindInt64, BindInteger, BindText };

    // One argument of SQLExecute/SQLSelect: any value a Variant takes, or bytes (bound as a blob).
    struct Arg {
        Arg(const QByteArray& bytes) : blob(bytes), isBlob(true) {}
        Arg(const Variant& v) : value(v) {}
        template <class T>
            requires(std::constructible_from<Variant, const T&> && !std::same_as<T, Variant> &&
                     !std::same_as<T, QByteArray>)
        Arg(const T& v) : value(Variant(v)) {}
        Variant value;
        QByteArray blob;
        bool isBlob = false;
    };

    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    void Bind(int index, const Variant& value);
    void Bind(int index, const Variant& value, BindKind type);
    void Bind(int index, const QByteArray& blob);
    void BindType(int index, BindKind type);

    // Runs with the bound values (no arguments) or with these values in order.
    template <class... A>
    bool SQLExecute(const A&... args) {
        if constexpr (sizeof...(A) == 0)
            return execute(nullptr);
        else {
            const std::vector<Arg> list{Arg(args)...};
            return execute(&list);
        }
    }
    template <class... A>
    std::unique_ptr<RecordSet> SQLSelect(const A&... args) {
        if constexpr (sizeof...(A) == 0)
            return select(nullptr);
        else {
            const std::vector<Arg> list{Arg(args)...};
            return select(&list);
        }
    }
    bool SQLExecuteWith(const std::vector<Arg>& args) { return execute(&args); }
    std::unique_ptr<RecordSet> SQLSelectWith(const std::vector<Arg>& args) { return select(&args); }

    bool Error() const { return errorCode_ != 0; }
    int ErrorCode() const { return errorCode_; }
    QString ErrorMessage() const { return errorMessage_; }

private:
    friend class Database;
    PreparedStatement(std::shared_ptr<dbdetail::Connection> conn, const QByteArray& sql);

    bool execute(const std::vector<Arg>* args);
    std::unique_ptr<RecordSet> select(const std::vector<Arg>* args);
    // The values to bind, the arguments taking the place of the bound values.
    bool collect(const std::vector<Arg>* args, std::vector<dbdetail::SqlValue>& out);
    dbdetail::SqlValue convert(int index, const Arg& a) const;
    void takeError();

    std::shared_ptr<dbdetail::Connection> conn_;
    dbdetail::StatementSlot slot_;
    QByteArray sql_;
    int prepareError_ = 0;
    QString prepareMessage_;
    std::vector<std::optional<Arg>> bound_;
    std::vector<std::optional<BindKind>> types_;
    int errorCode_ = 0;
    QString errorMessage_;
};

}  // namespace fw
