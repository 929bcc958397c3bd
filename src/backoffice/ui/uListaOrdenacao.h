#pragma once
// The saved orderings of one list ("Lista Ordenação Filtro"), the register of one ordering ("Cadastro
// Ordenação Filtro") with the list of its sort fields embedded ("Campos Ordenação"), and the dialog of
// one sort field, built on the base list and register windows and their child forms.
#include "backoffice/ui/uCadastroBasicoPadrao.h"
#include "backoffice/ui/uCadastroPadrao.h"
#include "backoffice/ui/uListaBasicoPadrao.h"
#include "backoffice/ui/uListaPadrao.h"

class TDBCheckBoxC;
class TDBEditC;
class TDBLookupComboBoxC;

// One sort field: a column of the ordered list (mandatory, once per ordering) and its direction.
class TFCadastroCampos_Ordenacao final : public TFCadastroBasicoPadrao {
public:
  TFCadastroCampos_Ordenacao(bv::retaguarda::TCadastroPadrao& regras,
                             const bv::retaguarda::TColunasLista& colunas, const QStringList& visiveis,
                             QWidget* parent = nullptr);
  TDBLookupComboBoxC* DBLookupComboBoxC1;
  TDBCheckBoxC* DBCheckBox1;
  // The pick list of columns: the ordered list's shown columns, sorted by title.
  void PreencheCamposGrid(const QStringList& visiveis);

protected:
  // The column's title is stored with it.
  void AntesDeGravar() override;

private:
  bv::retaguarda::TColunasLista colunas_;
};

// The sort fields of one ordering, in position order, moved up and down by Subir and Descer.
class TFListaCampos_Ordenacao final : public TFListaBasicoPadrao {
public:
  TFListaCampos_Ordenacao(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TColunasLista colunas,
                          QStringList visiveis, QWidget* parent = nullptr);
  QWidget* Panel1;
  QPushButton *BtnSubir, *BtnDescer;

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;
  void AoNovo(bv::retaguarda::TCadastroPadrao& regras) override;

private:
  void Move(const char* funcao, void (*move)(bv::db::Connection*, int32_t));
  bv::retaguarda::TColunasLista colunas_;
  QStringList visiveis_;
};

class TFCadastroOrdenacao final : public TFCadastroPadrao {
public:
  TFCadastroOrdenacao(bv::retaguarda::TCadastroPadrao& regras, bv::retaguarda::TColunasLista colunas,
                      QStringList visiveis, QWidget* parent = nullptr);
  void DSTabelaStateChange() override;
  TDBEditC *DBEditC1, *DBEditC2;
  TDBCheckBoxC* DBCheckBox3;
  QWidget* Panel1 = nullptr; // the sort fields: only once the ordering is saved
  TFListaCampos_Ordenacao* ListaCampos = nullptr;

protected:
  // The child list's layout stored as the register closes.
  void done(int r) override;
};

class TFListaOrdenacao final : public TFListaPadrao {
public:
  TFListaOrdenacao(bv::retaguarda::TContextoRetaguarda ctx, const QString& ModuloOrigem,
                   bv::retaguarda::TColunasLista colunas, QStringList visiveis, QWidget* parent = nullptr);

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;
  void AoNovo(bv::retaguarda::TCadastroPadrao& regras) override;
  // The orderings have no search of their own.
  void BtnPesquisaClick() override;

private:
  QString moduloOrigem_;
  bv::retaguarda::TColunasLista colunas_;
  QStringList visiveis_;
};

// The orderings of a list's module, shown modally.
void ChamaListaOrdenacao(const bv::retaguarda::TContextoRetaguarda& ctx, const QString& Modulo,
                         const bv::retaguarda::TColunasLista& colunas, const QStringList& visiveis,
                         QWidget* parent);
