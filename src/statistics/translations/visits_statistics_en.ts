<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TF_Estatisticas</name>
    <message>
        <source>Estatísticas das Visitas</source>
        <comment>F_Estatisticas</comment>
        <translation>Visit Statistics</translation>
    </message>
    <message>
        <source>&amp;Calcula</source>
        <comment>B_Calcula</comment>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>&amp;Calcula</source>
        <comment>Calcula1</comment>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <comment>B_SalvaImagem</comment>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Salva imagem</source>
        <comment>SalvaImagem1</comment>
        <translation>&amp;Save picture</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>Imprime1</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>B_Exporta</comment>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>Exporta1</comment>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>Sair1</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Período:</source>
        <comment>L_Periodo</comment>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <source>até</source>
        <comment>L_Ate</comment>
        <translation>to</translation>
    </message>
    <message>
        <source>&amp;Empresa visitada:</source>
        <comment>L_Empresa</comment>
        <translation>&amp;Visited company:</translation>
    </message>
    <message>
        <source>Visitas por dia</source>
        <comment>IDS_0</comment>
        <translation>Visits per day</translation>
    </message>
    <message>
        <source>Visitas por hora</source>
        <comment>IDS_1</comment>
        <translation>Visits per hour</translation>
    </message>
    <message>
        <source>Pessoas na planta</source>
        <comment>IDS_2</comment>
        <translation>People on site</translation>
    </message>
    <message>
        <source>Permanência</source>
        <comment>IDS_3</comment>
        <translation>Stay</translation>
    </message>
    <message>
        <source>Empresas visitantes</source>
        <comment>IDS_4</comment>
        <translation>Visitor companies</translation>
    </message>
    <message>
        <source>Funcionários visitados</source>
        <comment>IDS_5</comment>
        <translation>Employees visited</translation>
    </message>
    <message>
        <source>Dia</source>
        <comment>IDS_6</comment>
        <translation>Day</translation>
    </message>
    <message>
        <source>Visitas</source>
        <comment>IDS_7</comment>
        <translation>Visits</translation>
    </message>
    <message>
        <source>Hora</source>
        <comment>IDS_8</comment>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Entradas</source>
        <comment>IDS_9</comment>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Saídas</source>
        <comment>IDS_10</comment>
        <translation>Exits</translation>
    </message>
    <message>
        <source>Pessoas</source>
        <comment>IDS_11</comment>
        <translation>People</translation>
    </message>
    <message>
        <source>Minutos</source>
        <comment>IDS_12</comment>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Média</source>
        <comment>IDS_13</comment>
        <translation>Average</translation>
    </message>
    <message>
        <source>Maior</source>
        <comment>IDS_14</comment>
        <translation>Longest</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>IDS_15</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>IDS_16</comment>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Permanência média: %1 min; maior: %2 min; %3 visitas com saída; %4 em aberto (contadas na planta até o fim do período).</source>
        <comment>IDS_17</comment>
        <translation>Average stay: %1 min; longest: %2 min; %3 visits with an exit; %4 open (counted on site until the end of the period).</translation>
    </message>
    <message>
        <source>(todas)</source>
        <comment>IDS_18</comment>
        <translation>(all)</translation>
    </message>
    <message>
        <source>Salvar imagem</source>
        <comment>IDS_19</comment>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Imagens PNG (*.png)</source>
        <comment>IDS_20</comment>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <comment>IDS_21</comment>
        <translation>The file %1 could not be written</translation>
    </message>
    <message>
        <source>O período é inválido.</source>
        <comment>IDS_22</comment>
        <translation>The period is not valid.</translation>
    </message>
    <message>
        <source>Visitas em aberto</source>
        <comment>IDS_23</comment>
        <translation>Open visits</translation>
    </message>
</context>
</TS>
