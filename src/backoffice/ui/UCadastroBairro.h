#pragma once
// The neighbourhoods: the register ("Cadastro Bairro"), its list, the search the quick customer
// registration picks a name from ("Pesquisa Bairro", where neighbourhoods are added and changed), and the
// payment screen's F7 list with the fees ("Bairros"). Changing a neighbourhood asks an administrator when
// senhaadmalterarcadastrobairro is on.
#include "backoffice/ui/uCadastroPadrao.h"
#include "backoffice/ui/uListaPadrao.h"
#include "backoffice/ui/uPesquisaPadrao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class TDBEditC;
class TDBGridC;

class TFCadastroBairro final : public TFCadastroPadrao {
public:
  explicit TFCadastroBairro(bv::retaguarda::TCadastroPadrao& regras, QWidget* parent = nullptr);
  TDBEditC *DBEditC1, *DBEditC2, *DBEditC3;

  // Confirmar: bairro::Gravar shutting the register; Cancelar: bairro::Cancelar.
  void BtnConfirmarClick() override;
  void BtnCancelarClick() override;

protected:
  // A pending change is saved first (bairro::Gravar without shutting), when it passes the checks; otherwise
  // the register stays.
  bool AntesDeNavegar() override;
};

class TFListaBairro final : public TFListaPadrao {
public:
  explicit TFListaBairro(bv::retaguarda::TContextoRetaguarda ctx, QWidget* parent = nullptr);
  void BtnAlterarClick() override;

protected:
  TFCadastroPadrao* CriaCadastro(bv::retaguarda::TCadastroPadrao& regras) override;
};

// "Novo" opens the register on a new row, "Alterar" (and a double click) on the chosen one.
class TFPesquisaBairro final : public TFPesquisaPadrao {
public:
  explicit TFPesquisaBairro(bv::retaguarda::TContextoRetaguarda ctx, QWidget* parent = nullptr);
  void BtnNovoClick();
  void BtnAlterarClick();

protected:
  // Without a saved ordering the list is ordered by name, so the first letter typed already searches.
  void showEvent(QShowEvent* e) override;
};

// The neighbourhoods by name with their fees, a name found as it is typed; Esc leaves.
class TFExibeBairro final : public QDialog {
public:
  // On the neighbourhood module's fee list, the module put on `conn` (or on the connection module's).
  explicit TFExibeBairro(bv::db::Connection* conn = nullptr, QWidget* parent = nullptr);
  ~TFExibeBairro() override;

  bv::db::Query& QExibeBairro; // DMBairro's
  TDBGridC* DBGridC1;
  QLineEdit* edtPesquisa;
  QLabel* lbSair;

  void edtPesquisaChange();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  std::unique_ptr<bv::retaguarda::TModeloTabela> modelo_;
};

// The payment screen's F7: the fee list on the module (bv::retaguarda::bairro::CriarDM). A database error
// reaches the caller.
void ExibeBairro();

// The neighbourhood search for an edit ("Pesquisa Bairro"): the chosen neighbourhood's column written into
// the edit's field; nothing for a read-only field, or when the search is left without a choice. A failure
// is logged under the module "Bairro" and shown.
void PesquisaBairro(TDBEditC& Edit, const QString& Coluna);

// The routines of the neighbourhood module.
namespace bv::retaguarda::bairro {
// The register on a new neighbourhood, from the calling list, which is read again afterwards on the row
// saved. A failure is logged under "Novo" and shown.
void Novo(const TContextoRetaguarda& ctx, TModeloTabela& lista, QWidget* parent = nullptr);
// The register on the list's current neighbourhood ("Não Existe Informação A Ser Alterada!" when the list
// has none). A failure is logged under "Alterar" and shown.
void Alterar(const TContextoRetaguarda& ctx, TModeloTabela& lista, QWidget* parent = nullptr);
// The register's save: the mandatory and duplicate checks (a name in other letters included), then the row
// with its history and the calling list on it; with Fecha the register shuts and "Operação realizada com
// sucesso!" follows. False when refused or failed (told, the row still pending).
bool Gravar(TFCadastroBairro& Cadastro, bool Fecha);
// The register's cancel: the pending change dropped, the key of an insert given back, "Operação Cancelada Com
// Sucesso!", and the register shut.
void Cancelar(TFCadastroBairro& Cadastro);
// The neighbourhood search for an edit (PesquisaBairro).
inline void Pesquisa(TDBEditC& Edit, const QString& Coluna) { ::PesquisaBairro(Edit, Coluna); }
} // namespace bv::retaguarda::bairro
