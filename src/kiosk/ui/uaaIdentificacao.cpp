/*
 * Runs the customer identification dialogs: two numeric keypads built on one base, and a photo
 * window with a countdown. On a keypad, a button changes regras_, the display is repainted from
 * it, and a confirmed value goes through Valor() into the derived window's field before the dialog
 * is accepted. The photo window opens the camera when shown, keeps the latest frame and turns it
 * into JPEG bytes when the countdown ends or the button is tapped. Cancelling leaves the result
 * field empty.
 */
#include "kiosk/ui/uaaIdentificacao.h"

#include "frame/uFuncoesUteis.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uQuadrosCamera.h"
#include "platform/rtl/bvLog.h"
#include "till/bvEstacao.h"

#include <QBuffer>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// pnTeclado has no layout slot in pnFundo: it floats there and CentralizaTeclado places it by
// hand. Som and Valor are pure virtual in this class, so the constructor must not call them;
// showEvent is the first to do so.
TFaaTeclado::TFaaTeclado(const char* nome, TTecladoAutoAtendimento::TTipo tipo, const QString& titulo, QWidget* parent)
    : TFaaJanela(nome, parent), regras_(tipo)
{
  pnFundo = new QWidget(this);
  pnFundo->setObjectName(QStringLiteral("pnFundo"));
  pnTeclado = new QWidget(pnFundo);
  pnTeclado->setObjectName(QStringLiteral("pnTeclado"));
  lbTitulo = Rotulo("lbTitulo", titulo, 26);
  lbVisor = Rotulo(tipo == TTecladoAutoAtendimento::TTipo::Cpf ? "lbCpf" : "lbTelefone", QString(), 30);
  lbMsg = Rotulo("lbMsg", QString(), 18);
  auto* grade = new QGridLayout;
  // Calculator order, read row by row: i = 4 puts digit 5 at row 1, column 1. The 0 goes on the
  // fourth row, between APAGAR and LIMPAR.
  const int ordem[] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
  static const char* const nomes[] = {"btn0", "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9"};
  // Every digit button runs btnNumeroClick, which reads the digit its "Tag" holds.
  auto digito = [&](int d) {
    // The handler needs the button that Botao has not returned yet, so it captures a shared
    // holder, filled right after the call and read only on a click.
    auto botao = std::make_shared<QPushButton*>(nullptr);
    QPushButton* b = Botao(nomes[d], QString::number(d), [this, botao] { btnNumeroClick(*botao); });
    *botao = b;
    b->setProperty("Tag", d);
    return b;
  };
  for (int i = 0; i < 9; ++i) grade->addWidget(digito(ordem[i]), i / 3, i % 3);
  grade->addWidget(Botao("btnApagar", QStringLiteral("APAGAR"), [this] { btnApagarClick(); }), 3, 0);
  grade->addWidget(digito(0), 3, 1);
  grade->addWidget(Botao("btnLimpar", QStringLiteral("LIMPAR"), [this] { btnLimparClick(); }), 3, 2);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(Botao("btnCancelar", QStringLiteral("CANCELAR"), [this] { btnCancelarClick(); }));
  rodape->addWidget(Botao("btnConfirmar", QStringLiteral("CONFIRMAR"), [this] { btnConfirmarClick(); }));
  auto* l = new QVBoxLayout(pnTeclado);
  for (QWidget* w : {lbTitulo, lbVisor, lbMsg}) l->addWidget(w);
  l->addLayout(grade);
  l->addLayout(rodape);
  // The layout's size is applied now because the panel's minimum is copied from the keypad's
  // current size.
  pnTeclado->adjustSize();
  // The background never smaller than the keypad it centres.
  pnFundo->setMinimumSize(pnTeclado->size());
  pnFundo->installEventFilter(this);
  auto* fundo = new QVBoxLayout(this);
  fundo->addWidget(pnFundo);
}

void TFaaTeclado::btnNumeroClick(QPushButton* botao)
{
  regras_.Digito(botao->property("Tag").toInt());
  AtualizaVisor();
}

void TFaaTeclado::btnApagarClick()
{
  regras_.Apaga();
  AtualizaVisor();
}

void TFaaTeclado::btnLimparClick()
{
  regras_.Limpa();
  AtualizaVisor();
}

// The value must be stored before accept, which ends the modal loop. On a refusal only the message
// line is repainted and the window stays open for a correction.
void TFaaTeclado::btnConfirmarClick()
{
  if (const auto v = regras_.Confirma()) {
    Valor() = *v;
    accept();
  } else {
    lbMsg->setText(regras_.Mensagem());
  }
}

void TFaaTeclado::btnCancelarClick()
{
  Valor().clear();
  reject();
}

// Whole-pixel halves of the free space: a 500 wide keypad on an 800 wide panel goes to x = 150.
void TFaaTeclado::CentralizaTeclado()
{
  pnTeclado->move((pnFundo->width() - pnTeclado->width()) / 2, (pnFundo->height() - pnTeclado->height()) / 2);
}

void TFaaTeclado::resizeEvent(QResizeEvent* e)
{
  TFaaJanela::resizeEvent(e);
  CentralizaTeclado();
}

// Only watches: the event is passed on to the base, so the panel still handles its own resize.
bool TFaaTeclado::eventFilter(QObject* o, QEvent* e)
{
  if (o == pnFundo && e->type() == QEvent::Resize) CentralizaTeclado();
  return TFaaJanela::eventFilter(o, e);
}

// Each showing starts from nothing, so digits or a result from an earlier showing cannot carry
// over. The result is also empty if the window is rejected without btnCancelarClick.
void TFaaTeclado::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  regras_.Limpa();
  Valor().clear();
  AtualizaVisor();
  CentralizaTeclado();
  // The sound runs under the guard, after the keypad is ready, so a failing sound leaves a usable
  // window.
  Trata("FormShow", [this] { Som(); }, false);
}

void TFaaTeclado::AtualizaVisor()
{
  lbVisor->setText(regras_.Visor());
  lbMsg->setText(regras_.Mensagem());
}

TFaaSolicitaCPF::TFaaSolicitaCPF(QWidget* parent)
    : TFaaTeclado("FaaSolicitaCPF", TTecladoAutoAtendimento::TTipo::Cpf, QStringLiteral("INFORME SEU CPF"), parent)
{
  setWindowTitle(QStringLiteral("Informe seu CPF"));
}
void TFaaSolicitaCPF::Som() { TFuncoesAutoAtendimento::SomInformeCPF(); }

TFaaSolicitaTelefone::TFaaSolicitaTelefone(QWidget* parent)
    : TFaaTeclado("FaaSolicitaTelefone", TTecladoAutoAtendimento::TTipo::Telefone,
                  QStringLiteral("INFORME SEU TELEFONE"), parent)
{
  setWindowTitle(QStringLiteral("Informe seu Telefone"));
}
void TFaaSolicitaTelefone::Som() { TFuncoesAutoAtendimento::SomInformeTelefone(); }

// Builds the controls and the timer but leaves the camera closed; LigarCamera opens it on each
// showing. The device list is read once here, so a camera plugged in later is not seen by this
// window.
TFaaTirarFoto::TFaaTirarFoto(QWidget* parent) : TFaaJanela("FaaTirarFoto", parent)
{
  setWindowTitle(QStringLiteral("Tirar Foto"));
  fVideoImage = new TQuadrosCamera(this);
  fDispositivos = TQuadrosCamera::Dispositivos();
  pnFundo = new QWidget(this);
  pnFundo->setObjectName(QStringLiteral("pnFundo"));
  lbInstrucao = Rotulo("lbInstrucao", QStringLiteral("Foto automatica..."), 26);
  imgPreview = Rotulo("imgPreview", QString());
  imgPreview->setMinimumSize(320, 240);
  lbStatus = Rotulo("lbStatus", QStringLiteral("Camera"), 16);
  btnCancelar = Botao("btnCancelar", QStringLiteral("CANCELAR"), [this] { btnCancelarClick(); });
  btnTirarFoto = Botao("btnTirarFoto", QStringLiteral("TIRAR FOTO"), [this] { btnTirarFotoClick(); });
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFaaTirarFoto::Timer1Timer);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(btnCancelar);
  rodape->addWidget(btnTirarFoto);
  auto* l = new QVBoxLayout(pnFundo);
  l->addWidget(lbInstrucao);
  l->addWidget(imgPreview, 1);
  l->addWidget(lbStatus);
  l->addLayout(rodape);
  auto* fundo = new QVBoxLayout(this);
  fundo->setContentsMargins(0, 0, 0, 0);
  fundo->addWidget(pnFundo);
}

TFaaTirarFoto::~TFaaTirarFoto() = default;

// One tick per second. Starting from 3, the ticks show 2 and 1, and the third one takes the photo.
void TFaaTirarFoto::Timer1Timer()
{
  if (--fSegundos <= 0) {
    Timer1->stop();
    CapturarFoto();
  } else {
    lbInstrucao->setText(QStringLiteral("Foto automática em %1...").arg(fSegundos));
  }
}

// The countdown stops first so that an automatic photo cannot follow the manual one. It is not
// restarted, so after a failed capture the customer has to tap again or cancel.
void TFaaTirarFoto::btnTirarFotoClick()
{
  Timer1->stop();
  if (fActivated) CapturarFoto();
  else lbStatus->setText(QStringLiteral("A câmera precisa estar ligada"));
}

void TFaaTirarFoto::btnCancelarClick()
{
  Timer1->stop();
  FotoBytes.clear();
  reject();
}

// Frames that arrive before LigarCamera has finished or after done are dropped. The full frame is
// kept for the JPEG; only the preview copy is scaled.
void TFaaTirarFoto::QuadroRecebido(const QImage& quadro)
{
  if (!fActivated) return;
  fVideoBitmap = quadro;
  imgPreview->setPixmap(QPixmap::fromImage(quadro).scaled(imgPreview->size(), Qt::KeepAspectRatio));
}

void TFaaTirarFoto::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  FotoBytes.clear();
  Trata("FormShow", [this] {
    TFuncoesAutoAtendimento::SomCapturaFoto();
    LigarCamera();
    // Without a camera no countdown starts, and the window waits for CANCELAR.
    if (!fActivated) {
      lbInstrucao->setText(QStringLiteral("Câmera não encontrada. Toque em CANCELAR."));
      return;
    }
    const int s = int(bv::pdv::Estacao().ConfiguracaoNumero("aa_segundos_foto_iniciovenda"));
    // Zero or a negative setting falls back to 3 seconds; a setting of 5 counts down from 5.
    fSegundos = s > 0 ? s : 3;
    lbInstrucao->setText(QStringLiteral("Foto automática em %1...").arg(fSegundos));
    Timer1->start();
  }, false);
}

// fActivated goes false first and true only at the end, so each early return leaves the camera
// marked as off and showEvent can tell from it whether to count down.
void TFaaTirarFoto::LigarCamera()
{
  fActivated = false;
  if (fDispositivos.isEmpty()) {
    lbStatus->setText(QStringLiteral("Nenhuma câmera encontrada"));
    return;
  }
  const QString nome = TFuncoesUteis::LeIni(QStringLiteral("WEBCAM"), QStringLiteral("Device")).trimmed();
  const QString escolhido = TQuadrosCamera::Escolhe(fDispositivos, nome);
  // Set before Inicia, so the receiver is in place when the first frame comes.
  fVideoImage->QuadroRecebido = [this](const QImage& q) { QuadroRecebido(q); };
  if (!fVideoImage->Inicia(escolhido)) {
    bv::LogErro(QStringLiteral("TFaaTirarFoto.LigarCamera"), fVideoImage->Erro());
    lbStatus->setText(QStringLiteral("Falha ao abrir a câmera"));
    return;
  }
  fActivated = true;
  lbStatus->setText(QStringLiteral("Câmera ligada"));
}

// A capture that yields no bytes keeps the window open with the camera still running, so the
// button can try again. On success the frame callback is removed before accept, and done then
// stops the camera.
void TFaaTirarFoto::CapturarFoto()
{
  if (!fActivated) return;
  lbInstrucao->setText(QStringLiteral("Capturando..."));
  FotoBytes = BitmapParaJpeg(fVideoBitmap);
  if (FotoBytes.isEmpty()) {
    lbStatus->setText(QStringLiteral("Falha ao processar a foto"));
    return;
  }
  fVideoImage->QuadroRecebido = nullptr;
  accept();
}

QByteArray TFaaTirarFoto::BitmapParaJpeg(const QImage& quadro)
{
  QByteArray jpeg;
  if (quadro.isNull()) return jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  // A failed save may leave part of the data in the buffer; clearing it keeps the rule that an
  // empty array means no photo.
  if (!quadro.save(&b, "JPG", 80)) jpeg.clear();
  return jpeg;
}

// Both accept and reject pass through here, so the timer and the camera stop however the window
// ends. The flag and callback are cleared before Para, so a late frame finds no receiver.
void TFaaTirarFoto::done(int r)
{
  Timer1->stop();
  fActivated = false;
  fVideoImage->QuadroRecebido = nullptr;
  fVideoImage->Para();
  TFaaJanela::done(r);
}
