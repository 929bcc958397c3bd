#pragma once
// What the back-office windows share: their buttons and the report of a failed routine; for the list and
// search windows the list query's parameters, the module's saved orderings in a lookup applied to the
// grid, and each employee's layout of the grid with the last ordering used.
#include "backoffice/bvContextoRetaguarda.h"
#include "backoffice/bvLayoutLista.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

namespace bv::db {
class Query;
}
class QBoxLayout;
class QPushButton;
class QWidget;
class TDBGridC;
class TDBLookupComboBoxC;

// A button of a window's panel, named, with its key as hint, never the dialog's default (Enter presses it when it has
// the keyboard); added to h.
QPushButton* BotaoPainel(QWidget* painel, QBoxLayout* h, const char* nome, const QString& texto,
                         const QString& dica = {});
// A routine of a window that failed: logged under the module and the routine, shown as the operator
// reads it (a database error as TextoBanco).
void FalhaRotina(const QString& Modulo, const QString& Tabela, const QString& Funcao, const std::exception& E,
                 const QString& TextoBanco);

// A parameter of the list query filled when the list opens.
struct TParametroC {
  QString Campo;
  QString valor;
};
using TParametros = std::array<TParametroC, 20>;
// Each entry with a name and a value, as text, into the query's parameter of that name; entries naming
// a parameter the query does not have are skipped.
void AplicaParametros(bv::db::Query& q, const TParametros& p);

// The saved orderings of a module offered in a lookup and applied to a grid's dataset; Codigo is the
// window's last ordering (0 for none).
class TOrdenacoesSalvas {
public:
  TOrdenacoesSalvas(bv::db::Connection* conn, QString modulo, TDBGridC& grade, TDBLookupComboBoxC& lookup,
                    int32_t& Codigo);
  // The module's orderings into the lookup; the one in Codigo chosen and applied, or the lookup cleared.
  void CarregaOrdenacao();
  // The ordering chosen in the lookup as the dataset's sort, then its first or last row as the ordering
  // says. An ordering without sort fields changes nothing.
  void AplicaOrdenacao();

private:
  bv::db::Connection* conn_;
  QString modulo_;
  TDBGridC& grade_;
  TDBLookupComboBoxC& lookup_;
  int32_t& codigo_;
  std::vector<std::pair<int32_t, bool>> itens_; // code, go to the first row
};

// The employee's stored configuration of the window (its one grid); Existe false when none is stored or
// it could not be read (logged, shown).
bv::retaguarda::TConfiguracaoJanela LeConfiguracaoJanela(const bv::retaguarda::TContextoRetaguarda& ctx,
                                                         const QString& formulario, const TDBGridC& grade);
// The grid's layout and the last ordering stored for the employee; a failure is logged and shown.
void GravaConfiguracaoJanela(const bv::retaguarda::TContextoRetaguarda& ctx, const QString& formulario,
                             const TDBGridC& grade, int32_t CodigoUltimaOrdenacao);
