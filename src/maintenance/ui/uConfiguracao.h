#pragma once
// "Configurações": the till's settings window (F10). Every page's control is bound to one setting of the
// catalogue; the rules decide what is checked and in which order everything is written.
#include "maintenance/uConfiguracaoRegras.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TFConfiguracao : public QDialog {
  Q_OBJECT
public:
  explicit TFConfiguracao(bool Banco, QWidget* parent = nullptr);

  QTabWidget* pcPrincipal = nullptr;
  QTabWidget* pcNFCe = nullptr;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;
  QPushButton* btnBalanca = nullptr;
  QPushButton* btnGaveta = nullptr;
  QPushButton* btnAdmTef = nullptr;
  QPushButton* btnCertificadoArquivo = nullptr;
  QPushButton* btnNumeroSerie = nullptr;
  QLineEdit* edtPortaPinPad = nullptr;
  QComboBox* ComboBox1 = nullptr; // "Impressora" of arquivo.ini
  QLabel* lbDadosPFX = nullptr;
  QWidget* rgHambiente = nullptr; // the NFC-e environment's radio group, never chosen here
  // "Captura de Vídeo"
  QComboBox *cbModelo = nullptr, *cbSubtype = nullptr, *cbSubtypeGravacao = nullptr, *cbZoom = nullptr,
            *cbResolucao = nullptr, *cbPreset = nullptr, *cbCrf = nullptr;
  QLineEdit *edtIp = nullptr, *edtPorta = nullptr, *edtUsuario = nullptr, *edtSenha = nullptr,
            *edtCanal = nullptr, *edtPasta = nullptr;

  // The control of a setting: by column ("configuracao.estoquenegativo") or config name
  // ("pdv.selecionaprecoproduto.texto_1"); the first one when a column has two.
  QWidget* Controle(const QString& chave) const;
  TConfiguracaoRegras Regras;

  // The installed printers; the file and folder choosers. Tests give their own.
  static std::function<QStringList()> Impressoras;
  static std::function<QString()> EscolheCertificado;
  static std::function<QString(const QString& inicio, const QString& titulo)> EscolhePasta;

  void reject() override;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  struct Vinculo {
    const TOpcaoConfiguracao* Opcao;
    QWidget* Controle;
  };
  std::vector<Vinculo> vinculos_;

  QWidget* CriaControle(const TOpcaoConfiguracao& o, QWidget* pai);
  void Mostra();      // rows into the controls
  void Descarrega();  // controls into the pending rows
  void Abrir();
  void Confirmar();
  void AplicaZoom();
  bool SelecionaCertificadoPFX();
  void MostraDadosCertificado();
  void NumeroSerie();
};

namespace bv::maint::ui {
bool MostraConfiguracao(bool Banco);
} // namespace bv::maint::ui
