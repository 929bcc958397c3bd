#pragma once
// The neighbourhood register ("Cadastro Bairro") and its list ("Bairros"), the F7 list of the payment
// screen. Changing a neighbourhood asks an administrator when senhaadmalterarcadastrobairro is on.
#include "backoffice/ui/uCadastroPadrao.h"
#include "backoffice/ui/uListaPadrao.h"

class TDBEditC;

class TFCadastroBairro final : public TFCadastroPadrao {
public:
  explicit TFCadastroBairro(bv::retaguarda::TCadastroPadrao& regras, QWidget* parent = nullptr);
  TDBEditC *DBEditC1, *DBEditC2, *DBEditC3;
};

class TFListaBairro final : public TFListaPadrao {
public:
  explicit TFListaBairro(bv::retaguarda::TContextoRetaguarda ctx, QWidget* parent = nullptr);
  void BtnAlterarClick() override;

  // The list as the payment screen's F7 opens it.
  static void ExibeBairro();

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;
};

// The neighbourhood search for an edit ("Pesquisa Bairro"): the chosen neighbourhood's column written into
// the edit's field; nothing for a read-only field, or when the search is left without a choice. A failure
// is logged under the module "Bairro" and shown.
void PesquisaBairro(TDBEditC& Edit, const QString& Coluna);
