#pragma once
// The routines of higher layers that the back-office windows call.
#include "platform/rtl/bvGancho.h"

class QString;
class TDBGridC;
class TFListaPadrao;

namespace bv::retaguarda::ganchos {

// The search window's "Imprimir": its grid printed as shown, under "Relatório de <module>", with the
// search and the applied filters in effect. Filled by backoffice/reports/ui (bv::LigaBackofficeReportsUi);
// while empty the button answers "Função Não Disponível!".
inline bv::Gancho<void(TDBGridC& grade, const QString& modulo, const QString& pesquisa,
                       const QString& filtro)>
    ImprimeLista{"ImprimeLista", bv::TUsoGancho::Necessario};

// A list window's "Relatório" (F7): the user reports of the list's module for its grid. Filled by
// backoffice/reports/ui (bv::LigaBackofficeReportsUi); while empty the button answers "Função Não
// Disponível!".
inline bv::Gancho<void(TFListaPadrao& lista)> ChamaListaRelatorio{"ChamaListaRelatorio",
                                                                  bv::TUsoGancho::Necessario};

} // namespace bv::retaguarda::ganchos
