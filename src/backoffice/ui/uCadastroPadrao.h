#pragma once
// The base register window: the edit controls of one row on PainelSuperior, Confirmar / Cancelar / Sair /
// Suporte and the four navigation buttons below, kept in step with the row's state (insert, edit,
// browse). A derived register only places its controls; Confirmar runs the mandatory check, the duplicate
// check and the save with its history row.
#include "backoffice/UFuncoesFormulariosPadrao.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class TDadosControleC;
class TEnterTabC;

namespace bv::retaguarda {
class TModeloTabela;
}

class TFCadastroPadrao : public QDialog {
public:
  TFCadastroPadrao(bv::retaguarda::TCadastroPadrao& regras, QWidget* parent = nullptr);
  ~TFCadastroPadrao() override;

  bv::retaguarda::TCadastroPadrao& Regras() { return regras_; }
  // The list the register was opened from (navigation, refresh after a save); may be null.
  bv::retaguarda::TModeloTabela* ListaChamada = nullptr;
  // The column a duplicate must be unique within (empty: the whole table).
  QString EscopoDuplicado;
  // A save shuts the window (otherwise it stays open, browsing).
  bool FechaAoGravar = true;

  QWidget* PainelSuperior;
  QWidget* PainelInferior;
  QPushButton *BtnPrimeiro, *BtnAnterior, *BtnProximo, *BtnUltimo;
  QPushButton *BtnConfirmar, *BtnCancelar, *BtnSair, *BtnSuporte;
  TEnterTabC* EnterTabC1;
  // The window's pop-up menu, empty here: a derived register adds its items.
  QMenu* PopupLayout;

  // A captioned control on PainelSuperior, bound to the field of the edit row; the label is returned.
  QLabel* AdicionaCampo(const QString& titulo, QWidget* controle, const QString& campo);

  virtual void BtnConfirmarClick();
  // The checks and the save of Confirmar, without shutting the window or the message; true when saved.
  bool Gravar();
  virtual void BtnCancelarClick();
  void HabilitaBotoesNavegacao(bool v);
  virtual void DSTabelaStateChange();
  void NavegacaoHabilitar();
  void NavegacaoDesabilitar();
  void Navega(int passo); // -2 first, -1 previous, 1 next, 2 last

  // The controls as the checks read them, in creation order.
  std::vector<TDadosControleC*> Controles() const;

protected:
  // The row's last values before it is saved (after the checks). What it raises stops the save (logged
  // under the register's save routine, Rotina("Gravar"), shown), the row still pending.
  virtual void AntesDeGravar() {}
  // Before a navigation button moves (false: it stays); the base moves only a register in browse.
  virtual bool AntesDeNavegar() { return true; }
  void showEvent(QShowEvent* e) override;
  // Tab and Enter run through the register's controls, then its buttons from Confirmar on.
  void OrdenaTabulacao();
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

private:
  bv::retaguarda::TCadastroPadrao& regras_;
  QGridLayout* campos_;
  int ouvinte_ = -1;
  bool navegacaoVisivel_ = true;
};
