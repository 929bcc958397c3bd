#pragma once
// The connection records use when none is given. The program sets it once its main connection exists;
// tests set it directly. A record used from another thread passes that thread's own connection instead.
#include "platform/rtl/Exceptions.h"

#include <QString>

namespace bv {

namespace db {
class Connection;
}

// Raised by a data-access object created with no connection while no default is set.
class ESemConexao : public Exception {
public:
  using Exception::Exception;
};

db::Connection* ConexaoPadrao();
// nullptr clears it; the caller keeps ownership.
void SetConexaoPadrao(db::Connection* aConnection);
// The connection given, or the default one; raises ESemConexao naming `quem` when there is neither.
db::Connection* ConexaoOuPadrao(db::Connection* aConnection, const QString& quem);

} // namespace bv
