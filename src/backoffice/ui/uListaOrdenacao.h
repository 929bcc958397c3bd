#pragma once
// The saved orderings of one list ("Lista Ordenação Filtro") and the register of one ordering ("Cadastro
// Ordenação Filtro") with its sort fields, built on the base list and register windows.
#include "backoffice/ui/uCadastroPadrao.h"
#include "backoffice/ui/uListaPadrao.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class TDBCheckBoxC;
class TDBEditC;

class TFCadastroOrdenacao final : public TFCadastroPadrao {
public:
  TFCadastroOrdenacao(bv::retaguarda::TCadastroPadrao& regras, bv::retaguarda::TColunasLista colunas,
                      QStringList visiveis, QWidget* parent = nullptr);
  void DSTabelaStateChange() override;
  TDBEditC *DBEditC1, *DBEditC2;
  TDBCheckBoxC* DBCheckBox3;
  QWidget* Panel1 = nullptr; // the sort fields: only once the ordering is saved
  QListWidget* lbCampos;
  QComboBox* DBLookupComboBoxC1;
  QCheckBox* DBCheckBox1;
  QPushButton *BtnAdicionarCampo, *BtnExcluirCampo, *BtnSubir, *BtnDescer;

  void CarregaCampos();
  // A sort field of the ordering, with its history row; the same column once per ordering.
  bool AdicionaCampo(const QString& campo, bool decrescente);

private:
  bv::retaguarda::TColunasLista colunas_;
  std::vector<int32_t> codigos_;
};

class TFListaOrdenacao final : public TFListaPadrao {
public:
  TFListaOrdenacao(bv::retaguarda::TContextoRetaguarda ctx, const QString& ModuloOrigem,
                   bv::retaguarda::TColunasLista colunas, QStringList visiveis, QWidget* parent = nullptr);

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;
  void AoNovo(bv::retaguarda::TCadastroPadrao& regras) override;

private:
  QString moduloOrigem_;
  bv::retaguarda::TColunasLista colunas_;
  QStringList visiveis_;
};

// The orderings of a list's module, shown modally.
void ChamaListaOrdenacao(const bv::retaguarda::TContextoRetaguarda& ctx, const QString& Modulo,
                         const bv::retaguarda::TColunasLista& colunas, const QStringList& visiveis, QWidget* parent);
