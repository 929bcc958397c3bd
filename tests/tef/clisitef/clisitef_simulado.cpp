// Stand-in for the CliSiTef TEF client library. It exports the library's functions with their parameter
// lists, plays a script and writes one journal line per call. Only the program's own tests and the demo
// shop load it.
//
// Script (file named by BV_CLISITEF_ROTEIRO), one instruction per line, "#" starts a comment:
//   configura <status>                   the answer of ConfiguraIntSiTefInterativoEx (default 0)
//   ciclico                              once the sections are used up, they are played again from the
//                                        first (the demo shop's script)
//   funcao <code> [status]               a section played when IniciaFuncaoSiTefInterativo starts that
//                                        function; status is the start's answer (default 10000). Sections
//                                        are used in order; a function without a section of its own
//                                        answers 0 at once (no dialogue)
//   cmd <command> <field> <min> <max> [text]   one dialogue step: ContinuaFuncaoSiTefInterativo answers
//                                        10000 with these values; "\n", "\r" and "\\" in the text are
//                                        escapes
//   espera <text>                        the answer the program must give to the step before ("" empty);
//                                        a different answer is journalled as "ERRO"
//   fim <status>                         the dialogue ends with that status
//   presenca <result>                    the answer of VerificaPresencaPinPad (default 1)
//   versao <status>                      the answer of ObtemVersao (default 0)
//   pinpad <status>                      the answer of ObtemDadoPinPadDiretoEx, LeDigitoPinPad and
//                                        ObtemInformacoesPinPad, their output written all the same (default 0)
//   saidapinpad <text>                   the output all three write, in place of their own
//   enviarecebe <result> [text]          the answer of EnviaRecebeSiTefDireto; the text, if any, is left in
//                                        the receive buffer, else nothing (default: 4 bytes, "OK  ")
// A step answered with navigation -1 (the operator cancelled) ends the section with -2 unless the next
// instruction is "cancelado <status>", which gives that status instead.
//
// Journal (file named by BV_CLISITEF_DIARIO): "Name|argument|argument..." per call, appended at once. An
// argument the library would refuse is journalled as "ERRO|why" after its call.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

struct Passo {
  std::string tipo; // cmd, espera, fim, cancelado
  int comando = 0, campo = 0, minimo = 0, maximo = 0, status = 0;
  std::string texto;
};
struct Secao {
  int funcao = 0, inicio = 10000;
  std::vector<Passo> passos;
};
struct Estado {
  bool lido = false, ciclico = false;
  int configura = 0;
  int presenca = 1;
  int versao = 0;
  int pinpad = 0;
  bool temSaidaPinPad = false;
  std::string saidaPinPad;
  bool temEnviaRecebe = false;
  int enviaRecebe = 0;
  std::string restoEnviaRecebe;
  std::vector<Secao> secoes;
  size_t proximaSecao = 0;
  int atual = -1; // section being played
  size_t passo = 0;
  const Passo* ultimoCmd = nullptr;
};
Estado& E()
{
  static Estado e;
  return e;
}

std::string DesEscapa(const std::string& s)
{
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      r += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      r += s[i];
    }
  }
  return r;
}

void Diario(const std::string& linha)
{
  const char* nome = std::getenv("BV_CLISITEF_DIARIO");
  if (!nome || !*nome) return;
  const int fd = ::open(nome, O_WRONLY | O_APPEND | O_CREAT, 0600);
  if (fd < 0) return;
  const std::string l = linha + "\n";
  (void)!::write(fd, l.data(), l.size());
  ::close(fd);
}

std::string S(const char* p) { return p ? std::string(p) : std::string("<null>"); }

void Le()
{
  Estado& e = E();
  if (e.lido) return;
  e.lido = true;
  const char* nome = std::getenv("BV_CLISITEF_ROTEIRO");
  if (!nome || !*nome) return;
  std::ifstream f(nome);
  std::string linha;
  while (std::getline(f, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty() || linha[0] == '#') continue;
    std::istringstream in(linha);
    std::string op;
    in >> op;
    if (op == "configura") {
      in >> e.configura;
    } else if (op == "presenca") {
      in >> e.presenca;
    } else if (op == "versao") {
      in >> e.versao;
    } else if (op == "pinpad") {
      in >> e.pinpad;
    } else if (op == "saidapinpad") {
      e.temSaidaPinPad = true;
      std::getline(in, e.saidaPinPad);
      if (!e.saidaPinPad.empty() && e.saidaPinPad[0] == ' ') e.saidaPinPad.erase(0, 1);
    } else if (op == "enviarecebe") {
      e.temEnviaRecebe = true;
      in >> e.enviaRecebe >> std::ws;
      std::getline(in, e.restoEnviaRecebe);
    } else if (op == "ciclico") {
      e.ciclico = true;
    } else if (op == "funcao") {
      Secao s;
      in >> s.funcao;
      if (!(in >> s.inicio)) s.inicio = 10000;
      e.secoes.push_back(s);
    } else if (!e.secoes.empty()) {
      Passo p;
      p.tipo = op;
      if (op == "cmd") {
        in >> p.comando >> p.campo >> p.minimo >> p.maximo;
        std::string resto;
        std::getline(in, resto);
        if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);
        p.texto = DesEscapa(resto);
      } else if (op == "espera") {
        std::string resto;
        std::getline(in, resto);
        if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);
        p.texto = resto == "\"\"" ? std::string() : DesEscapa(resto);
      } else {
        in >> p.status;
      }
      e.secoes.back().passos.push_back(p);
    }
  }
}

void Copia(char* destino, int tamanho, const std::string& texto)
{
  if (!destino || tamanho <= 0) return;
  const size_t n = std::min(texto.size(), size_t(tamanho - 1));
  std::memcpy(destino, texto.data(), n);
  destino[n] = '\0';
}

} // namespace

EXPORTA int32_t ConfiguraIntSiTefInterativoEx(const char* ip, const char* loja, const char* terminal, int16_t resultado,
                                              const char* params)
{
  // Every configuration plays the script from its start.
  E() = Estado();
  Le();
  Diario("ConfiguraIntSiTefInterativoEx|" + S(ip) + "|" + S(loja) + "|" + S(terminal) + "|" +
         std::to_string(resultado) + "|" + S(params));
  return E().configura;
}

EXPORTA int32_t IniciaFuncaoSiTefInterativo(int32_t funcao, const char* valor, const char* cupom, const char* data,
                                            const char* hora, const char* operador, const char* params)
{
  Le();
  Estado& e = E();
  Diario("IniciaFuncaoSiTefInterativo|" + std::to_string(funcao) + "|" + S(valor) + "|" + S(cupom) + "|" + S(data) +
         "|" + S(hora) + "|" + S(operador) + "|" + S(params));
  e.atual = -1;
  e.passo = 0;
  e.ultimoCmd = nullptr;
  for (size_t k = 0; k < e.secoes.size() * (e.ciclico ? 2 : 1); ++k) {
    const size_t i = (e.proximaSecao + k) % e.secoes.size();
    if (!e.ciclico && e.proximaSecao + k >= e.secoes.size()) break;
    if (e.secoes[i].funcao != funcao) continue;
    e.proximaSecao = i + 1;
    if (e.secoes[i].inicio != 10000) return e.secoes[i].inicio;
    e.atual = int(i);
    return 10000;
  }
  return 0;
}

EXPORTA int32_t ContinuaFuncaoSiTefInterativo(int32_t* proximo, int32_t* tipoCampo, int16_t* minimo, int16_t* maximo,
                                              char* buffer, int32_t tamanho, int32_t navegacao)
{
  Estado& e = E();
  const size_t n = buffer && tamanho > 0 ? strnlen(buffer, size_t(tamanho)) : 0;
  if (buffer && tamanho > 0 && n == size_t(tamanho)) Diario("ERRO|buffer sem terminador");
  const std::string recebido = buffer ? std::string(buffer, n) : std::string();
  Diario("ContinuaFuncaoSiTefInterativo|" + std::to_string(navegacao) + "|" + std::to_string(tamanho) + "|" + recebido);
  if (e.atual < 0) return -9;
  const Secao& s = e.secoes[size_t(e.atual)];
  // The answer expected for the step before.
  if (e.passo < s.passos.size() && s.passos[e.passo].tipo == "espera") {
    if (recebido != s.passos[e.passo].texto) Diario("ERRO|esperado [" + s.passos[e.passo].texto + "]");
    ++e.passo;
  }
  if (navegacao == -1) {
    e.atual = -1;
    if (e.passo < s.passos.size() && s.passos[e.passo].tipo == "cancelado") return s.passos[e.passo].status;
    return -2;
  }
  while (e.passo < s.passos.size()) {
    const Passo& p = s.passos[e.passo++];
    if (p.tipo == "fim") {
      e.atual = -1;
      return p.status;
    }
    if (p.tipo != "cmd") continue;
    *proximo = p.comando;
    *tipoCampo = p.campo;
    *minimo = int16_t(p.minimo);
    *maximo = int16_t(p.maximo);
    Copia(buffer, tamanho, p.texto);
    return 10000;
  }
  e.atual = -1;
  return 0;
}

EXPORTA void FinalizaFuncaoSiTefInterativo(int16_t confirma, const char* cupom, const char* data, const char* hora,
                                           const char* params)
{
  Diario("FinalizaFuncaoSiTefInterativo|" + std::to_string(confirma) + "|" + S(cupom) + "|" + S(data) + "|" + S(hora) +
         "|" + S(params));
}

EXPORTA int32_t EscreveMensagemPermanentePinPad(const char* msg)
{
  Diario("EscreveMensagemPermanentePinPad|" + S(msg));
  return 0;
}

EXPORTA int32_t EscreveMensagemPinPad(const char* msg)
{
  Diario("EscreveMensagemPinPad|" + S(msg));
  // The display has two lines of 16 characters: the program lays out one line or both.
  const size_t n = msg ? std::strlen(msg) : 0;
  if (n != 16 && n != 32) Diario("ERRO|mensagem do pin pad de " + std::to_string(n) + " caracteres");
  return 0;
}

EXPORTA int32_t ObtemQuantidadeTransacoesPendentes(const char* data, const char* cupom)
{
  Diario("ObtemQuantidadeTransacoesPendentes|" + S(data) + "|" + S(cupom));
  return 0;
}

EXPORTA int32_t ValidaCampoCodigoEmBarras(const char* dados, int16_t* tipo)
{
  Diario("ValidaCampoCodigoEmBarras|" + S(dados) + "|" + (tipo ? std::to_string(*tipo) : "<null>"));
  if (tipo) *tipo = 2;
  return 1;
}

// Answers "OK  " as its 4 bytes, followed by bytes it did not count.
EXPORTA int32_t EnviaRecebeSiTefDireto(int16_t rede, int16_t funcao, int16_t offset, const char* tx, int16_t tamTx,
                                       char* rx, int16_t tamRx, int16_t* codigo, int16_t espera, const char* cupom,
                                       const char* data, const char* hora, const char* operador, int16_t tipo)
{
  Le();
  Diario("EnviaRecebeSiTefDireto|" + std::to_string(rede) + "|" + std::to_string(funcao) + "|" +
         std::to_string(offset) + "|" + S(tx) + "|" + std::to_string(tamTx) + "|" + std::to_string(tamRx) + "|" +
         (codigo ? std::to_string(*codigo) : "<null>") + "|" + std::to_string(espera) + "|" + S(cupom) + "|" +
         S(data) + "|" + S(hora) + "|" + S(operador) + "|" + std::to_string(tipo));
  if (codigo) *codigo = 0;
  if (E().temEnviaRecebe) {
    if (!E().restoEnviaRecebe.empty()) Copia(rx, tamRx, E().restoEnviaRecebe);
    return E().enviaRecebe;
  }
  Copia(rx, tamRx, "OK  NAO CONTADO");
  return 4;
}

EXPORTA int32_t VerificaPresencaPinPad()
{
  Le();
  Diario("VerificaPresencaPinPad");
  return E().presenca;
}

// The variant built without it stands for a library that lacks one of its required functions.
#ifndef BV_CLISITEF_SEM_OBTEMVERSAO
EXPORTA int32_t ObtemVersao(char* v1, char* v2)
{
  Le();
  Diario("ObtemVersao");
  // Padded with blanks, as the library fills its fixed buffers.
  Copia(v1, 64, "6.2.115.40 r1 (simulada)    ");
  Copia(v2, 64, "6.2.115.40 r1   ");
  return E().versao;
}
#endif

// The variant built without it stands for a library that lacks an optional function the others have.
#ifndef BV_CLISITEF_SEM_LESIMNAO
EXPORTA int32_t LeSimNaoPinPad(const char* msg)
{
  Diario("LeSimNaoPinPad|" + S(msg));
  return 0;
}
#endif

// The variant built with them stands for a library with every optional function.
#ifdef BV_CLISITEF_COMPLETA
EXPORTA int32_t KeepAlivePinPad()
{
  Le();
  Diario("KeepAlivePinPad");
  return E().presenca;
}

// Four characters before the captured number, the CNPJ's two steps joined by two characters, and blanks after.
EXPORTA int32_t ObtemDadoPinPadDiretoEx(const char* chave, const char* ident, const char* entrada, char* saida)
{
  Le();
  Diario("ObtemDadoPinPadDiretoEx|" + S(chave) + "|" + S(ident) + "|" + S(entrada));
  const bool cnpj = entrada && std::strncmp(entrada, "02", 2) == 0;
  Copia(saida, 1025, E().temSaidaPinPad ? E().saidaPinPad : cnpj ? "ABCD11222333XY000181   " : "ABCD12345678909   ");
  return E().pinpad;
}

EXPORTA int32_t LeDigitoPinPad(const char* msg, char* saida)
{
  Le();
  Diario("LeDigitoPinPad|" + S(msg));
  Copia(saida, 64, E().temSaidaPinPad ? E().saidaPinPad : "4321  ");
  return E().pinpad;
}

EXPORTA int32_t ObtemInformacoesPinPad(char* saida)
{
  Le();
  Diario("ObtemInformacoesPinPad");
  Copia(saida, 1025, E().temSaidaPinPad ? E().saidaPinPad : "PINPAD PPC930   ");
  return E().pinpad;
}
#endif
