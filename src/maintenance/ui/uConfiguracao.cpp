#include "maintenance/ui/uConfiguracao.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "devices/ui/UConfiguraBalanca.h"
#include "devices/ui/UConfiguracaoGaveta.h"
#include "fiscal/nfce/bvNFe.h"
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"
#include "frame/ui/confCheckBoxC.h"
#include "frame/ui/confEditC.h"
#include "frame/ui/uConfigFormulario.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "platform/db/Query.h"
#include "platform/report/bvImpressao.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "platform/ui/bvComponentes.h"
#include "platform/ui/bvSenhaAsteriscos.h"
#include "till/bvEstacao.h"
#include "till/uCampoImagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

std::function<QStringList()> TFConfiguracao::Impressoras = [] { return bv::report::Impressoras(); };
std::function<QString()> TFConfiguracao::EscolheCertificado = [] {
  return QFileDialog::getOpenFileName(nullptr, QString(), QString(), QStringLiteral("PFX (*.pfx)"));
};
std::function<QString(const QString&, const QString&)> TFConfiguracao::EscolhePasta = [](const QString& inicio,
                                                                                          const QString& titulo) {
  return QFileDialog::getExistingDirectory(nullptr, titulo, inicio);
};

namespace {

using T = TTipoOpcao;

QString Chave(const TOpcaoConfiguracao& o)
{
  QString c = QLatin1StringView(o.Tabela) + u'.' + QLatin1StringView(o.Coluna);
  if (*o.Identificador) c += u'.' + QLatin1StringView(o.Identificador);
  return c;
}

bool Conf(const TOpcaoConfiguracao& o) { return o.Tipo == T::ConfLogico || o.Tipo == T::ConfTexto; }

// The column a setting is edited in; none without database.
bv::db::Field* Campo(TConfiguracaoRegras& r, const TOpcaoConfiguracao& o)
{
  if (Conf(o) || !r.Banco) return nullptr;
  bv::db::Query& q = r.Dataset(o.Tabela);
  if (!q.Active() || q.IsEmpty()) return nullptr;
  return q.FindField(QLatin1StringView(o.Coluna));
}

QStringList Itens(const TOpcaoConfiguracao& o)
{
  if (QLatin1StringView(o.Itens) == QLatin1StringView("UF")) return UFsConfiguracao();
  return QString::fromUtf8(o.Itens).split(u'|');
}

// Runs a button's routine under the error guard: an error is logged and shown, never raised out of the
// handler.
template <class F>
void Protegido(const char* rotina, F&& f)
{
  const QString nome = QStringLiteral("TFConfiguracao.") + QLatin1String(rotina);
  bv::TGuarda(nome, QStringLiteral("Erro na configuração")).Executa(f);
}

} // namespace

QWidget* TFConfiguracao::CriaControle(const TOpcaoConfiguracao& o, QWidget* pai)
{
  const QString rotulo = QString::fromUtf8(o.Rotulo);
  QWidget* w = nullptr;
  switch (o.Tipo) {
  case T::Logico: w = new QCheckBox(rotulo, pai); break;
  case T::ConfLogico: {
    auto* c = new TConfCheckBoxC(pai);
    c->setText(rotulo);
    c->_01_Chave = QString::fromUtf8(o.Tabela);
    c->_02_Nome = QString::fromUtf8(o.Coluna);
    c->_03_Identificador = QString::fromUtf8(o.Identificador);
    w = c;
    break;
  }
  case T::ConfTexto: {
    auto* c = new TConfEditC(pai);
    c->_01_Chave = QString::fromUtf8(o.Tabela);
    c->_02_Nome = QString::fromUtf8(o.Coluna);
    c->_03_Identificador = QString::fromUtf8(o.Identificador);
    w = c;
    break;
  }
  case T::Memo: {
    auto* m = new QPlainTextEdit(pai);
    m->setTabChangesFocus(true);
    if (o.Tamanho > 0) // at most its column's characters, as the one-line edits
      connect(m, &QPlainTextEdit::textChanged, m, [m, n = o.Tamanho] {
        const QString t = m->toPlainText();
        if (t.size() <= n) return;
        m->setPlainText(t.left(n));
        m->moveCursor(QTextCursor::End);
      });
    w = m;
    break;
  }
  case T::Lista:
  case T::PlanoConta:
  case T::Impressora: {
    auto* c = new QComboBox(pai);
    if (o.Tipo == T::Lista) c->addItems(Itens(o));
    w = c;
    break;
  }
  case T::FormaPgto: w = new TDBLookupComboBoxC(pai, Chave(o)); break;
  case T::Opcoes: {
    auto* grupo = new QWidget(pai);
    auto* l = new QHBoxLayout(grupo);
    l->setContentsMargins(0, 0, 0, 0);
    for (const QString& item : Itens(o)) l->addWidget(new QRadioButton(item, grupo));
    w = grupo;
    break;
  }
  case T::Imagem: {
    auto* caixa = new QWidget(pai);
    auto* l = new QHBoxLayout(caixa);
    auto* figura = new QLabel(caixa);
    figura->setObjectName(QStringLiteral("img_") + QLatin1StringView(o.Coluna));
    figura->setFixedSize(138, 116);
    figura->setScaledContents(true);
    auto* procurar = new QPushButton(QStringLiteral("Procurar"), caixa);
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), caixa);
    l->addWidget(figura);
    l->addWidget(procurar);
    l->addWidget(limpar);
    connect(procurar, &QPushButton::clicked, this, [this, &o] {
      Protegido("ProcurarImagem", [&] {
        Descarrega();
        bv::db::Field* f = Campo(Regras, o);
        if (!f) return;
        bv::pdv::IEstacao& e = bv::pdv::Estacao();
        const int largura = o.Tamanho ? o.Tamanho : int(e.ConfiguracaoNumero("rel_larguralogo"));
        const int altura = o.Altura ? o.Altura : int(e.ConfiguracaoNumero("rel_algutalogo"));
        bv::pdv::CarregarImagem(*f, largura, altura);
        Mostra();
      });
    });
    connect(limpar, &QPushButton::clicked, this, [this, &o] {
      Protegido("LimparImagem", [&] {
        Descarrega();
        if (bv::db::Field* f = Campo(Regras, o)) bv::pdv::Limpar(*f);
        Mostra();
      });
    });
    w = caixa;
    break;
  }
  case T::Texto:
  case T::Senha:
  case T::Numero:
  case T::Inteiro: {
    auto* e = new QLineEdit(pai);
    if (o.Tipo == T::Senha) {
      e->setEchoMode(QLineEdit::Password);
      bv::ui::SenhaComAsteriscos(e);
    }
    if (o.Tamanho > 0) e->setMaxLength(o.Tamanho);
    if (o.Tipo == T::Inteiro)
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*")), e));
    if (o.Tipo == T::Numero) {
      const QString sep = QRegularExpression::escape(QLocale().decimalPoint());
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d") + sep +
                                                                         QStringLiteral("]*")), e));
    }
    w = e;
    break;
  }
  }
  w->setObjectName(Chave(o));
  if (*o.Dica) w->setToolTip(QString::fromUtf8(o.Dica));
  vinculos_.push_back({&o, w});
  return w;
}

TFConfiguracao::TFConfiguracao(bool Banco, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
  Regras.Banco = Banco;
  setObjectName(QStringLiteral("FConfiguracao"));
  setWindowTitle(QStringLiteral("Configurações"));
  auto* raiz = new QVBoxLayout(this);
  pcPrincipal = new QTabWidget(this);
  pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
  raiz->addWidget(pcPrincipal);

  // One scrolling page per name, the NFC-e one with its inner pages.
  QHash<QString, QFormLayout*> formularios;
  auto novaFolha = [](QTabWidget* abas, const QString& nome) {
    auto* area = new QScrollArea(abas);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to its controls; it scrolls to the focused one
    area->setWidgetResizable(true);
    auto* folha = new QWidget(area);
    folha->setObjectName(nome);
    area->setWidget(folha);
    abas->addTab(area, nome);
    return new QFormLayout(folha);
  };
  for (const QString& p : PaginasConfiguracao()) {
    if (p == u"Configurações NFC-e") {
      pcNFCe = new QTabWidget(pcPrincipal);
      pcNFCe->setObjectName(QStringLiteral("pcNFCe"));
      pcPrincipal->addTab(pcNFCe, p);
      formularios.insert(p, novaFolha(pcNFCe, QStringLiteral("Geral")));
      formularios.insert(QStringLiteral("Arquivos"), novaFolha(pcNFCe, QStringLiteral("Arquivos")));
      formularios.insert(QStringLiteral("Debug"), novaFolha(pcNFCe, QStringLiteral("Debug")));
    } else {
      formularios.insert(p, novaFolha(pcPrincipal, p));
    }
  }

  QFormLayout* alvo = nullptr;
  QString paginaAtual, grupoAtual;
  QHash<QString, QGroupBox*> grupos;
  for (const TOpcaoConfiguracao& o : OpcoesConfiguracao()) {
    const QString pagina = QString::fromUtf8(o.Pagina);
    const QString grupo = QString::fromUtf8(o.Grupo);
    if (pagina != paginaAtual || grupo != grupoAtual) {
      paginaAtual = pagina;
      grupoAtual = grupo;
      const bool interna = grupo == u"Arquivos" || grupo == u"Debug"; // an inner page of the NFC-e one
      QFormLayout* folha = formularios.value(interna ? grupo : pagina);
      if (grupo.isEmpty() || interna) {
        alvo = folha;
      } else {
        auto* g = new QGroupBox(grupo, folha->parentWidget());
        grupos.insert(pagina + u'|' + grupo, g);
        folha->addRow(g);
        alvo = new QFormLayout(g);
      }
    }
    QWidget* w = CriaControle(o, alvo->parentWidget());
    const QString rotulo = QString::fromUtf8(o.Rotulo);
    const qsizetype entre = rotulo.indexOf(QStringLiteral(" / "));
    if (o.Tipo == T::Logico || o.Tipo == T::ConfLogico || o.Tipo == T::Imagem || rotulo.isEmpty()) {
      alvo->addRow(w);
    } else if (entre >= 0) {
      // An edit standing between two captions ("Sair após" [edit] "NFC-e Emitidas").
      auto* linha = new QHBoxLayout;
      linha->addWidget(w);
      auto* depois = new QLabel(rotulo.mid(entre + 3), alvo->parentWidget());
      depois->setObjectName(QStringLiteral("lbDepois_") + QLatin1StringView(o.Coluna));
      linha->addWidget(depois);
      linha->addStretch();
      alvo->addRow(rotulo.left(entre), linha);
    } else {
      alvo->addRow(rotulo, w);
    }
    // Folder fields of the NFC-e files: a chooser beside them.
    if ((grupo == u"Arquivos" || grupo == u"Debug") && o.Tipo == T::Texto) {
      auto* b = new QPushButton(QStringLiteral("..."), w->parentWidget());
      b->setObjectName(QStringLiteral("btn_") + QLatin1StringView(o.Coluna));
      alvo->addRow(QString(), b);
      auto* e = static_cast<QLineEdit*>(w);
      connect(b, &QPushButton::clicked, this, [e] {
        const QString inicio = e->text().trimmed().isEmpty() ? bv::app::PastaPrograma() : e->text().trimmed();
        const QString pasta = EscolhePasta(inicio, QString());
        if (pasta.isEmpty()) return;
        e->setText(pasta);
      });
    }
  }
  // Two check boxes of one column move together.
  for (const Vinculo& a : vinculos_)
    for (const Vinculo& b : vinculos_)
      if (a.Controle != b.Controle && a.Opcao->Tipo == T::Logico && a.Controle->objectName() == b.Controle->objectName())
        connect(static_cast<QCheckBox*>(a.Controle), &QCheckBox::toggled, static_cast<QCheckBox*>(b.Controle),
                &QCheckBox::setChecked);
  rgHambiente = Controle(QStringLiteral("configuracaonfce.webservicesambiente"));
  if (rgHambiente) rgHambiente->setEnabled(false);
  // The suggested values below the sending edits.
  const std::pair<const char*, const char*> sugestoes[] = {
      {"webservicesaguardar", "Sugestão: 5 Segundos"},
      {"webservicestentativas", "Sugestão: 3 Vezes"},
      {"webservicesintervalo", "Sugestão: 5 Segundos"}};
  for (const auto& [coluna, texto] : sugestoes) {
    QWidget* e = Controle(QStringLiteral("configuracaonfce.") + QLatin1StringView(coluna));
    auto* f = e ? qobject_cast<QFormLayout*>(e->parentWidget()->layout()) : nullptr;
    if (!f) continue;
    // The edit's row: the edit itself, or the row of captions around it.
    int linha = -1;
    for (int i = 0; i < f->rowCount() && linha < 0; ++i)
      if (QLayoutItem* campo = f->itemAt(i, QFormLayout::FieldRole))
        if (campo->widget() == e || (campo->layout() && campo->layout()->indexOf(e) >= 0)) linha = i;
    if (linha < 0) continue;
    auto* l = new QLabel(QString::fromUtf8(texto), e->parentWidget());
    l->setObjectName(QStringLiteral("sugestao_") + QLatin1StringView(coluna));
    f->insertRow(linha + 1, QString(), l);
  }
  // The place-holders the e-mail's subject and message may hold, beside the message.
  if (QWidget* msg = Controle(QStringLiteral("configuracaonfce.emailmsg"))) {
    if (auto* f = qobject_cast<QFormLayout*>(msg->parentWidget()->layout())) {
      auto* g = new QGroupBox(QStringLiteral("Variavéis do sistema"), msg->parentWidget());
      g->setObjectName(QStringLiteral("gbVariaveisEmail"));
      auto* v = new QFormLayout(g);
      for (const auto& [marca, significado] : {std::pair{"[n]", "= Nº da Nfc-e"}, std::pair{"[vt]", "= Valor Total"},
                                               std::pair{"[ca]", "= Chave de Acesso"},
                                               std::pair{"[d]", "= Data da Venda"},
                                               std::pair{"[h]", "= Hora da Venda"}})
        v->addRow(QString::fromUtf8(marca), new QLabel(QString::fromUtf8(significado), g));
      int linha = -1;
      QFormLayout::ItemRole papel;
      f->getWidgetPosition(msg, &linha, &papel);
      f->insertRow(linha + 1, g);
    }
  }
  if (auto* d = qobject_cast<QLineEdit*>(Controle(QStringLiteral("configuracao.descontomaximovendapdv"))))
    d->setObjectName(QStringLiteral("configuracao.descontomaximovendapdv"));

  // The certificate buttons.
  QGroupBox* arquivo = grupos.value(QStringLiteral("Configurações NFC-e| Certigicado Digital Via Arquivo "));
  btnCertificadoArquivo = new QPushButton(QStringLiteral("Certificado..."), arquivo);
  btnCertificadoArquivo->setObjectName(QStringLiteral("btnCertificadoArquivo"));
  lbDadosPFX = new QLabel(arquivo);
  lbDadosPFX->setObjectName(QStringLiteral("lbDadosPFX"));
  static_cast<QFormLayout*>(arquivo->layout())->insertRow(0, btnCertificadoArquivo, lbDadosPFX);
  QGroupBox* navegador = grupos.value(QStringLiteral("Configurações NFC-e| Certificado Digital Via Navegador "));
  btnNumeroSerie = new QPushButton(QStringLiteral("..."), navegador);
  btnNumeroSerie->setObjectName(QStringLiteral("btnNumeroSerie"));
  static_cast<QFormLayout*>(navegador->layout())->addRow(QString(), btnNumeroSerie);
  connect(btnCertificadoArquivo, &QPushButton::clicked, this,
          [this] { Protegido("btnCertificadoArquivo", [this] { SelecionaCertificadoPFX(); }); });
  connect(btnNumeroSerie, &QPushButton::clicked, this,
          [this] { Protegido("btnNumeroSerie", [this] { NumeroSerie(); }); });

  // " T E F ", " Balança ", " Gaveta de Dinheiro " of "Opções - 03".
  QGroupBox* tef = grupos.value(QStringLiteral("Opções - 03| T E F "));
  QGroupBox* balanca = grupos.value(QStringLiteral("Opções - 03| Balança "));
  QGroupBox* gaveta = grupos.value(QStringLiteral("Opções - 03| Gaveta de Dinheiro "));
  btnAdmTef = new QPushButton(QStringLiteral("ADM TEF"), tef);
  edtPortaPinPad = new QLineEdit(tef);
  edtPortaPinPad->setObjectName(QStringLiteral("edtPortaPinPad"));
  edtPortaPinPad->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtPortaPinPad));
  static_cast<QFormLayout*>(tef->layout())->insertRow(0, btnAdmTef);
  // The port stands after "Não Imp. Comprov.", the choice of the list of printers after "Pergunta Imprimir
  // Padrão no Não".
  const auto depoisDe = [this](const char* nome, const QString& rotulo, QWidget* w) {
    QWidget* antes = Controle(QLatin1StringView(nome));
    auto* f = static_cast<QFormLayout*>(antes->parentWidget()->layout());
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(antes, &linha, &papel);
    f->insertRow(linha + 1, rotulo, w);
  };
  depoisDe("configuracao2.naoimprimircomprovantetef", QStringLiteral("Porta PinPad"), edtPortaPinPad);
  btnBalanca = new QPushButton(QStringLiteral("Configurar Balança"), balanca);
  static_cast<QFormLayout*>(balanca->layout())->addRow(btnBalanca);
  btnGaveta = new QPushButton(QStringLiteral("Configurar Gaveta"), gaveta);
  static_cast<QFormLayout*>(gaveta->layout())->addRow(btnGaveta);
  connect(btnBalanca, &QPushButton::clicked, this, [this] { TFConfiguraBalanca::MostraModal(this); });
  connect(btnGaveta, &QPushButton::clicked, this, [this] {
    TFConfiguracaoGaveta w(this);
    w.exec();
  });
  connect(btnAdmTef, &QPushButton::clicked, this, [] {
    Protegido("btnAdmTef", [] {
      if (const auto tef = bv::pdv::Estacao().Tef())
        tef->FuncoesAdministrativas();
      else
        TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
    });
  });

  // "Impressora" of "Relatório".
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  depoisDe("configuracao.pdvperguntaimprimirdiretononao", QStringLiteral("Impressora"), ComboBox1);

  // "Captura de Vídeo": plain controls of arquivo.ini.
  namespace cv = bv::maint::capturavideo;
  QFormLayout* video = formularios.value(QStringLiteral("Captura de Vídeo"));
  auto lista = [this](const char* nome, const QStringList& itens) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1StringView(nome));
    c->addItems(itens);
    return c;
  };
  auto edicao = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1StringView(nome));
    return e;
  };
  cbModelo = lista("cbModelo", cv::Modelos());
  edtIp = edicao("edtIp");
  edtPorta = edicao("edtPorta");
  edtUsuario = edicao("edtUsuario");
  edtSenha = edicao("edtSenha");
  edtSenha->setEchoMode(QLineEdit::Password);
  bv::ui::SenhaComAsteriscos(edtSenha);
  edtCanal = edicao("edtCanal");
  cbSubtype = lista("cbSubtype", cv::Subtypes());
  edtPasta = edicao("edtPasta");
  cbSubtypeGravacao = lista("cbSubtypeGravacao", cv::SubtypesGravacao());
  cbZoom = lista("cbZoom", cv::Zooms());
  cbResolucao = lista("cbResolucao", cv::Resolucoes());
  cbPreset = lista("cbPreset", cv::Presets());
  cbCrf = lista("cbCrf", cv::Crfs());
  video->addRow(QStringLiteral("Modelo da câmera"), cbModelo);
  video->addRow(QStringLiteral("IP da câmera"), edtIp);
  video->addRow(QStringLiteral("Porta"), edtPorta);
  video->addRow(QStringLiteral("Usuário"), edtUsuario);
  video->addRow(QStringLiteral("Senha"), edtSenha);
  video->addRow(QStringLiteral("Canal"), edtCanal);
  video->addRow(QStringLiteral("Stream do preview"), cbSubtype);
  auto* pasta = new QWidget(this);
  auto* lp = new QHBoxLayout(pasta);
  lp->setContentsMargins(0, 0, 0, 0);
  auto* btnPasta = new QPushButton(QStringLiteral("..."), pasta);
  lp->addWidget(edtPasta);
  lp->addWidget(btnPasta);
  video->addRow(QStringLiteral("Pasta de gravação (local ou rede \\\\servidor\\pasta)"), pasta);
  video->addRow(QStringLiteral("Stream gravado (qualidade)"), cbSubtypeGravacao);
  video->addRow(new QLabel(QStringLiteral("Qualidade da gravação"), this));
  video->addRow(QStringLiteral("Zoom"), cbZoom);
  video->addRow(QStringLiteral("Resolução (com zoom)"), cbResolucao);
  video->addRow(QStringLiteral("Preset (com zoom)"), cbPreset);
  video->addRow(QStringLiteral("Qualidade CRF (zoom)"), cbCrf);
  connect(cbZoom, &QComboBox::currentIndexChanged, this, [this] { AplicaZoom(); });
  connect(btnPasta, &QPushButton::clicked, this, [this] {
    const QString inicio = QDir(edtPasta->text()).exists() ? edtPasta->text() : QString();
    const QString p = EscolhePasta(inicio, QStringLiteral("Selecione a pasta de gravacao dos videos"));
    if (!p.isEmpty()) edtPasta->setText(p);
  });

  auto* botoes = new QHBoxLayout();
  btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  raiz->addLayout(botoes);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  connect(pcPrincipal, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 0 && Regras.Banco) MostraDadosCertificado();
  });
  connect(btnConfirmar, &QPushButton::clicked, this,
          [this] { Protegido("btnConfirmar", [this] { Confirmar(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, &TFConfiguracao::reject);

  Abrir();
  bv::ui::CentraAoMostrar(this); // on the screen once it has its size, whoever opened it
}

QWidget* TFConfiguracao::Controle(const QString& chave) const
{
  for (const Vinculo& v : vinculos_)
    if (v.Controle->objectName() == chave) return v.Controle;
  return nullptr;
}

void TFConfiguracao::Mostra()
{
  for (const Vinculo& v : vinculos_) {
    bv::db::Field* f = Campo(Regras, *v.Opcao);
    if (!f) continue;
    const QString texto = f->IsNull() ? QString() : f->AsString();
    switch (v.Opcao->Tipo) {
    case T::Logico: {
      QSignalBlocker b(v.Controle);
      static_cast<QCheckBox*>(v.Controle)->setChecked(!f->IsNull() && f->AsBoolean());
      break;
    }
    case T::Memo: static_cast<QPlainTextEdit*>(v.Controle)->setPlainText(texto); break;
    case T::Lista:
    case T::Impressora: {
      auto* c = static_cast<QComboBox*>(v.Controle);
      c->setCurrentIndex(c->findText(texto.trimmed()));
      break;
    }
    case T::PlanoConta:
    case T::FormaPgto: {
      auto* c = static_cast<QComboBox*>(v.Controle);
      c->setCurrentIndex(f->IsNull() ? -1 : c->findData(f->AsInteger()));
      break;
    }
    case T::Opcoes:
      for (QRadioButton* r : v.Controle->findChildren<QRadioButton*>()) {
        r->setAutoExclusive(false); // none chosen when the text is no item's
        r->setChecked(r->text() == texto.trimmed());
        r->setAutoExclusive(true);
      }
      break;
    case T::Imagem: {
      QPixmap p;
      p.loadFromData(f->IsNull() ? QByteArray() : f->AsBytes());
      v.Controle->findChild<QLabel*>()->setPixmap(p);
      break;
    }
    case T::Numero: // the number's own digits, no trailing zeros, no grouping
      static_cast<QLineEdit*>(v.Controle)->setText(
          f->IsNull() ? QString()
                      : QLocale().toString(f->AsFloat(), 'f', QLocale::FloatingPointShortest).remove(QLocale().groupSeparator()));
      break;
    case T::Texto:
    case T::Senha:
    case T::Inteiro: static_cast<QLineEdit*>(v.Controle)->setText(texto); break;
    case T::ConfLogico:
    case T::ConfTexto: break;
    }
  }
}

namespace {

// An empty text leaves a null column null.
void Texto(bv::db::Field& f, const QString& t)
{
  if (f.IsNull() && t.isEmpty()) return;
  if (f.IsNull() || f.AsString() != t) f.SetAsString(t);
}

} // namespace

void TFConfiguracao::Descarrega()
{
  for (const Vinculo& v : vinculos_) {
    bv::db::Field* f = Campo(Regras, *v.Opcao);
    if (!f) continue;
    bv::db::Query& q = f->DataSet();
    if (q.State() == bv::db::dsBrowse) q.Edit();
    switch (v.Opcao->Tipo) {
    case T::Logico: {
      const bool marcado = static_cast<QCheckBox*>(v.Controle)->isChecked();
      if (f->IsNull() && !marcado) break; // an unticked null stays null
      if (f->IsNull() || f->AsBoolean() != marcado) f->SetAsBoolean(marcado);
      break;
    }
    case T::Memo: Texto(*f, static_cast<QPlainTextEdit*>(v.Controle)->toPlainText()); break;
    case T::Lista:
    case T::Impressora: {
      auto* c = static_cast<QComboBox*>(v.Controle);
      if (c->currentIndex() >= 0) f->SetAsString(c->currentText());
      break;
    }
    case T::PlanoConta:
    case T::FormaPgto: {
      auto* c = static_cast<QComboBox*>(v.Controle);
      if (c->currentIndex() >= 0) f->SetAsInteger(c->currentData().toInt());
      else f->Clear();
      break;
    }
    case T::Opcoes:
      for (const QRadioButton* r : v.Controle->findChildren<QRadioButton*>())
        if (r->isChecked()) Texto(*f, r->text());
      break;
    case T::Numero:
    case T::Inteiro: {
      const QString t = static_cast<QLineEdit*>(v.Controle)->text().trimmed();
      if (t.isEmpty()) f->Clear();
      else if (v.Opcao->Tipo == T::Inteiro) f->SetAsInteger(t.toInt());
      else f->SetAsFloat(QLocale().toDouble(t));
      break;
    }
    case T::Texto:
    case T::Senha: Texto(*f, static_cast<QLineEdit*>(v.Controle)->text()); break;
    case T::Imagem:
    case T::ConfLogico:
    case T::ConfTexto: break;
    }
  }
}

void TFConfiguracao::AplicaZoom()
{
  const bool zoom = bv::maint::capturavideo::QualidadeHabilitada(cbZoom->currentText());
  for (QComboBox* c : {cbResolucao, cbPreset, cbCrf}) c->setEnabled(zoom);
}

void TFConfiguracao::Abrir()
{
  namespace cv = bv::maint::capturavideo;
  pcNFCe->setTabVisible(2, false); // "Debug"
  // The steps stop silently at the first failure (no database, no till row); the window still opens.
  try {
    edtPortaPinPad->setText(Regras.Abrir());
    const TCapturaVideo c =
        cv::Le([](const QString& k) { return TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), k); });
    cbModelo->setCurrentText(c.Modelo);
    edtIp->setText(c.Ip);
    edtPorta->setText(c.Porta);
    edtUsuario->setText(c.Usuario);
    edtSenha->setText(c.Senha);
    edtCanal->setText(c.Canal);
    cbSubtype->setCurrentIndex(c.Subtype);
    edtPasta->setText(c.Pasta);
    cbSubtypeGravacao->setCurrentIndex(c.SubtypeGravacao);
    cbZoom->setCurrentText(c.Zoom);
    cbResolucao->setCurrentText(c.Resolucao);
    cbPreset->setCurrentText(c.Preset);
    cbCrf->setCurrentText(c.Crf);
    AplicaZoom();
    // Without the print service the printer lists stay empty; every other setting still shows.
    QStringList impressoras;
    try {
      impressoras = Impressoras();
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("TFConfiguracao.Impressoras"), bv::ExceptionMessage(e));
    }
    ComboBox1->addItems(impressoras);
    ComboBox1->setCurrentIndex(ComboBox1->findText(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"))));
    for (const Vinculo& v : vinculos_) {
      auto* c = qobject_cast<QComboBox*>(v.Controle);
      if (v.Opcao->Tipo == T::Impressora) c->addItems(impressoras);
      if (v.Opcao->Tipo == T::FormaPgto) bv::retaguarda::formapagamento::Lista(static_cast<TDBLookupComboBoxC*>(c));
      if (v.Opcao->Tipo != T::PlanoConta) continue;
      for (const auto& [codigo, descricao] : Regras.PlanosConta()) c->addItem(descricao, codigo);
    }
    Mostra();
    try {
      CarregaConfiguracoesFormulario(this);
    } catch (const std::exception& e) {
      // The key/value controls do not show what is stored: the rest of the window still shows, and it
      // stores nothing.
      bv::LogErro(QStringLiteral("TFConfiguracao.CarregaConfiguracoesFormulario"), bv::ExceptionMessage(e));
      btnConfirmar->setEnabled(false);
    }
    pcPrincipal->setCurrentIndex(0);
    MostraDadosCertificado();
  } catch (const std::exception& e) {
    // The window opens with what was filled so far; what it shows is then not what is stored, so it
    // stores nothing.
    bv::LogErro(QStringLiteral("TFConfiguracao.Abrir"), bv::ExceptionMessage(e));
    btnConfirmar->setEnabled(false);
  }
  if (!Regras.Banco) {
    for (int i : {5, 4, 3, 2, 0}) pcPrincipal->setTabVisible(i, false);
    btnConfirmar->setEnabled(false);
    if (QWidget* b = Controle(QStringLiteral("configuracao.balancaintegrada"))) b->setEnabled(false);
    btnGaveta->parentWidget()->setEnabled(false);
    btnAdmTef->parentWidget()->setEnabled(false);
  }
  Regras.old_Porta_PinPad = edtPortaPinPad->text();
  pcPrincipal->setCurrentIndex(2);
}

void TFConfiguracao::Confirmar()
{
  if (Regras.Banco) Descarrega();
  TDadosConfiguracao d;
  d.Impressora = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
  d.Captura.Modelo = cbModelo->currentText();
  d.Captura.Ip = edtIp->text();
  d.Captura.Porta = edtPorta->text();
  d.Captura.Usuario = edtUsuario->text();
  d.Captura.Senha = edtSenha->text();
  d.Captura.Canal = edtCanal->text();
  d.Captura.Subtype = cbSubtype->currentIndex();
  d.Captura.Pasta = edtPasta->text();
  d.Captura.SubtypeGravacao = cbSubtypeGravacao->currentIndex();
  d.Captura.Zoom = cbZoom->currentText();
  d.Captura.Resolucao = cbResolucao->currentText();
  d.Captura.Preset = cbPreset->currentText();
  d.Captura.Crf = cbCrf->currentText();
  d.PortaPinPad = edtPortaPinPad->text();
  auto texto = [this](const char* chave) {
    auto* e = qobject_cast<QLineEdit*>(Controle(QLatin1StringView(chave)));
    return e ? e->text() : QString();
  };
  auto marcado = [this](const char* chave) {
    auto* c = qobject_cast<QCheckBox*>(Controle(QLatin1StringView(chave)));
    return c && c->isChecked();
  };
  d.Conf.TresValores = marcado("pdv.principal_pesquisa_produto_3_precos");
  d.Conf.TresValoresComTitulo = marcado("pdv.principal_pesquisa_produto_3_precos_com_titulo");
  d.Conf.Titulo1 = texto("pdv.selecionaprecoproduto.texto_1");
  d.Conf.Titulo2 = texto("pdv.selecionaprecoproduto.texto_2");
  d.Conf.Titulo3 = texto("pdv.selecionaprecoproduto.texto_3");
  d.GravaConfiguracoesFormulario = [this] { GravaConfiguracoesFormulario(this); };
  if (Regras.Confirmar(d)) accept();
}

// The buttons are no default buttons (Enter on a page's control would press one): Enter presses the
// focused one.
void TFConfiguracao::keyPressEvent(QKeyEvent* e)
{
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e);
}

void TFConfiguracao::reject()
{
  Protegido("Cancelar", [this] { Regras.Cancelar(); });
  QDialog::reject();
}

void TFConfiguracao::MostraDadosCertificado()
{
  lbDadosPFX->hide();
  lbDadosPFX->clear();
  if (!Regras.CertificadoArquivoInformado()) return;
  try {
    TbvNFe nfe(nullptr, false);
    lbDadosPFX->setText(QStringLiteral("CNPJ: %1\rValidade: %2")
                                .arg(nfe.Certificado_CnpjCpf(), bv::DateToStr(nfe.Certificado_Date().Val)));
    lbDadosPFX->show();
  } catch (const std::exception& e) {
    // The label stays hidden; why the certificate could not be read goes to the error log.
    lbDadosPFX->clear();
    bv::LogErro(QStringLiteral("TFConfiguracao.MostraDadosCertificado"), bv::ExceptionMessage(e));
  }
}

bool TFConfiguracao::SelecionaCertificadoPFX()
{
  const QString arquivo = EscolheCertificado();
  if (arquivo.isEmpty()) return false;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo).toStdString());
  Descarrega();
  if (!Regras.GravaCertificadoArquivo(f.readAll())) return false;
  Mostra();
  MostraDadosCertificado();
  return true;
}

void TFConfiguracao::NumeroSerie()
{
  TbvNFe nfe(nullptr, true);
  const QString serie = nfe.SelecionarCertificado();
  if (auto* e = qobject_cast<QLineEdit*>(Controle(QStringLiteral("configuracaonfce.certificadonumerodeserie"))))
    if (!serie.isEmpty()) e->setText(serie);
}

namespace bv::maint::ui {

bool MostraConfiguracao(bool Banco)
{
  TFConfiguracao w(Banco);
  return w.exec() == QDialog::Accepted;
}

} // namespace bv::maint::ui
