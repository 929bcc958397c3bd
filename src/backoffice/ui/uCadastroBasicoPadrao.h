#pragma once
// The dialog of a child row (a row that belongs to a row of another register): the register window
// without Sair and without navigation, Confirmar and Cancelar always offered. Its rules carry the
// parent's key, which every new row takes and within which a duplicate is looked for.
#include "backoffice/ui/uCadastroPadrao.h"

class TFCadastroBasicoPadrao : public TFCadastroPadrao {
public:
  explicit TFCadastroBasicoPadrao(bv::retaguarda::TCadastroPadrao& regras, QWidget* parent = nullptr);

  int32_t CodigoPai() { return Regras().CodigoPai(); }
  const QString& CampoPai() { return Regras().CampoPai(); }

  // The buttons do not follow the row's state.
  void DSTabelaStateChange() override {}
};
