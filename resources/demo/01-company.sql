-- The demo shop's emitter: one shop in São Paulo under the Simples Nacional, and the NFC-e model and
-- series its till issues on (series :serie, the till's number: 1 for till "001"; scripts/run.sh BV_CAIXA).

--@ garante cidade
select codcidade from cidade where codigomunicipio = 3550308 order by codcidade;
insert into cidade (codigomunicipio, nomecidade, uf) values (3550308, 'São Paulo', 'SP') returning codcidade;

--@ garante regime
select codregime from regimetributario where nomeregime = 'Simples Nacional' order by codregime;
insert into regimetributario (nomeregime) values ('Simples Nacional') returning codregime;

--@ garante emitente
select codemitente from emitente where cnpjcpf = '11.222.333/0001-81' order by codemitente;
insert into emitente (cnpjcpf, inscricaoestadualrg, razaosocial, nomefantasia, telefone, cep, logradouro, numero,
  bairro, codcidade, codregime, farmacia)
values ('11.222.333/0001-81', '110042490114', 'Loja Demonstração Ltda', 'Loja Demo', '(11) 3000-0000', '01310-100',
  'Avenida Paulista', '1000', 'Bela Vista', :cidade, :regime, false)
returning codemitente;

--@ garante modeloserie
select codmodeloserie from modeloserie where modelo = '65' and serie = :serie order by codmodeloserie;
insert into modeloserie (modelo, serie) values ('65', :serie) returning codmodeloserie;
