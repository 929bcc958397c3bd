#pragma once
// The identification steps of a kiosk turn: the photo (TFaaTirarFoto), the CPF/CNPJ keypad
// (TFaaSolicitaCPF) and the phone keypad (TFaaSolicitaTelefone); each ends with OK or CANCELAR.
#include "kiosk/uaaRegras.h"
#include "kiosk/ui/uaaJanela.h"

#include <QImage>

class QGridLayout;
class QTimer;
class TQuadrosCamera;

class TFaaTeclado : public TFaaJanela {
  Q_OBJECT
public:
  TFaaTeclado(const char* nome, TTecladoAutoAtendimento::TTipo tipo, const QString& titulo, QWidget* parent);
  QWidget* pnFundo;
  QWidget* pnTeclado;
  QLabel* lbTitulo;
  QLabel* lbVisor;
  QLabel* lbMsg;
  QString Resultado;

protected:
  void showEvent(QShowEvent* e) override;
  virtual void Som() = 0;

private:
  void AtualizaVisor();
  TTecladoAutoAtendimento regras_;
};

class TFaaSolicitaCPF final : public TFaaTeclado {
  Q_OBJECT
public:
  explicit TFaaSolicitaCPF(QWidget* parent = nullptr);
protected:
  void Som() override;
};

class TFaaSolicitaTelefone final : public TFaaTeclado {
  Q_OBJECT
public:
  explicit TFaaSolicitaTelefone(QWidget* parent = nullptr);
protected:
  void Som() override;
};

class TFaaTirarFoto final : public TFaaJanela {
  Q_OBJECT
public:
  explicit TFaaTirarFoto(QWidget* parent = nullptr);
  ~TFaaTirarFoto() override;
  QLabel* lbInstrucao;
  QLabel* imgPreview;
  QLabel* lbStatus;
  QPushButton* btnCancelar;
  QPushButton* btnTirarFoto;
  QTimer* Timer1;
  QByteArray FotoBytes;

protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

private:
  void LigarCamera();
  void CapturarFoto();
  TQuadrosCamera* camera_;
  QImage quadro_;
  bool fActivated = false;
  int fSegundos = 0;
};
