#pragma once
// The identification steps of a kiosk turn: the photo (TFaaTirarFoto), the CPF/CNPJ keypad
// (TFaaSolicitaCPF) and the phone keypad (TFaaSolicitaTelefone); each ends with OK or CANCELAR.
#include "kiosk/uaaRegras.h"
#include "kiosk/ui/uaaJanela.h"

#include <QImage>
#include <QStringList>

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

protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The background panel takes its new size after the window's: the keypad follows it.
  bool eventFilter(QObject* o, QEvent* e) override;
  virtual void Som() = 0;
  // The window's result field (Cpf, Telefone).
  virtual QString& Valor() = 0;

private:
  // The handler of every digit button: the digit its "Tag" holds.
  void btnNumeroClick(QPushButton* botao);
  void btnApagarClick();
  void btnLimparClick();
  // The value accepted ends the window with OK; otherwise the message line says why.
  void btnConfirmarClick();
  void btnCancelarClick();
  void AtualizaVisor();
  // The keypad in the middle of the background panel.
  void CentralizaTeclado();
  TTecladoAutoAtendimento regras_;
};

class TFaaSolicitaCPF final : public TFaaTeclado {
  Q_OBJECT
public:
  explicit TFaaSolicitaCPF(QWidget* parent = nullptr);
  QString Cpf;
protected:
  void Som() override;
  QString& Valor() override { return Cpf; }
};

class TFaaSolicitaTelefone final : public TFaaTeclado {
  Q_OBJECT
public:
  explicit TFaaSolicitaTelefone(QWidget* parent = nullptr);
  QString Telefone;
protected:
  void Som() override;
  QString& Valor() override { return Telefone; }
};

class TFaaTirarFoto final : public TFaaJanela {
  Q_OBJECT
public:
  explicit TFaaTirarFoto(QWidget* parent = nullptr);
  ~TFaaTirarFoto() override;
  QWidget* pnFundo;
  QLabel* lbInstrucao;
  QLabel* imgPreview;
  QLabel* lbStatus;
  QPushButton* btnCancelar;
  QPushButton* btnTirarFoto;
  QTimer* Timer1;
  QByteArray FotoBytes;
  // The capture devices' names, listed when the window is created.
  QStringList fDispositivos;

protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

private:
  // A second of the countdown: the photo at zero.
  void Timer1Timer();
  void btnTirarFotoClick();
  void btnCancelarClick();
  void LigarCamera();
  // The camera's new frame, kept and shown while the camera is on.
  void QuadroRecebido(const QImage& quadro);
  void CapturarFoto();
  // The frame as JPEG, quality 80; empty without a frame.
  static QByteArray BitmapParaJpeg(const QImage& quadro);
  TQuadrosCamera* fVideoImage;
  QImage fVideoBitmap;
  bool fActivated = false;
  int fSegundos = 0;
};
