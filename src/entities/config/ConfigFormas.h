#pragma once
// The read and write forms shared by the settings controllers. Settings tables hold one row: a reader takes
// the first row the database returns, a writer changes every row.
#include "platform/rtl/Exceptions.h"
#include "persistence/bvDAO.h"

#include <QString>

// A settings table without its row, read by a form that needs one.
class EConfiguracaoAusente : public bv::Exception {
public:
  using bv::Exception::Exception;
};

namespace bv::config {

// The error of a settings table without its row, read for one column.
inline EConfiguracaoAusente ConfiguracaoAusente(const QString& tabela, const QString& coluna)
{
  return EConfiguracaoAusente(
      QStringLiteral("Configuração não encontrada: a tabela %1 não tem registro (leitura de %2)").arg(tabela, coluna));
}

// Form L: the member's column of the first row; a table without rows raises EConfiguracaoAusente.
template <typename T, typename M>
M LePrimeiro(const ibvDAO<T>& dao, M T::*membro)
{
  const Membro<T> m(membro);
  dao->Campos({m}).Find(1);
  if (dao->Itens().isEmpty()) throw ConfiguracaoAusente(T::Meta().GetTableName(dao->IsPg(), false), m.Nome());
  return dao->Itens()[0].*membro;
}

// Form F: the member from a copy of the first row, or the default of a new entity when there is none.
template <typename T, typename M>
M LeCopia(const ibvDAO<T>& dao, M T::*membro)
{
  dao->Campos({membro}).Find(1);
  const auto copia = dao->First();
  return (*copia).*membro;
}

// Form G: form L answering false on any failure.
template <typename T>
bool LeProtegido(const ibvDAO<T>& dao, bool T::*membro) noexcept
{
  try {
    return LePrimeiro(dao, membro);
  } catch (...) {
    return false;
  }
}

// Form W: sets the columns on every row (codconfiguracao >= 0); an empty table changes nothing.
template <typename T>
void GravaTodos(const ibvDAO<T>& dao, const QList<TCampoValor>& valores)
{
  dao->Update(valores, {CampoValor(&T::CodConfiguracao, 0, twMaiorIgual)});
}

} // namespace bv::config
