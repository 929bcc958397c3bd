/*
 * Takes Sair and navigation off the register window, and gives the parent's key column to
 * EscopoDuplicado as the duplicate check's scope.
 */
#include "backoffice/ui/uCadastroBasicoPadrao.h"

#include <QPushButton>

TFCadastroBasicoPadrao::TFCadastroBasicoPadrao(bv::retaguarda::TCadastroPadrao& regras, QWidget* parent)
    : TFCadastroPadrao(regras, parent)
{
  setObjectName(QStringLiteral("FCadastroBasicoPadrao"));
  setWindowTitle(QStringLiteral("Cadastro Basico Padrão"));
  BtnSair->hide();
  HabilitaBotoesNavegacao(false);
  EscopoDuplicado = regras.CampoPai();
}
