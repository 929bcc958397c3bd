#pragma once
// The list of the child rows of one parent row, embedded in the parent's register window: F1 new, F2
// change, F3 delete, F5 reload; its rows are those whose parent column (CampoPai) holds CodigoPai, and
// each row's dialog is a child dialog on rules that carry that parent. The employee's layout of its grid
// is restored when it is shown and stored when it is closed.
#include "backoffice/ui/uListaPadrao.h"

#include <QWidget>

class TFListaBasicoPadrao : public QWidget, public TListaCadastro {
public:
  TFListaBasicoPadrao(bv::retaguarda::TContextoRetaguarda ctx, bv::retaguarda::TModuloRegistro modulo,
                      QWidget* parent = nullptr);
  ~TFListaBasicoPadrao() override;

  int32_t CodigoPai = 0;
  QString CampoPai;
  bv::db::Query* DSPai = nullptr; // the parent register's row
  int32_t CodigoUltimaOrdenacao = 0;

  QWidget *PainelBotoes, *PainelLista;
  QPushButton *BtnNovo, *BtnAlterar, *BtnApagar;
  TDBGridC* DGLista;

  // The rows of the parent read again.
  void IniciaLista();

  virtual void BtnNovoClick();
  virtual void BtnAlterarClick();
  virtual void BtnApagarClick();

protected:
  void PreparaRegras(bv::retaguarda::TCadastroPadrao& regras) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  bool configurada_ = false;
};
