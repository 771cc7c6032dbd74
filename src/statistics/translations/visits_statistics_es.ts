<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TF_Estatisticas</name>
    <message>
        <source>Estatísticas das Visitas</source>
        <comment>F_Estatisticas</comment>
        <translation>Estadísticas de las Visitas</translation>
    </message>
    <message>
        <source>&amp;Calcula</source>
        <comment>B_Calcula</comment>
        <translation>&amp;Calcula</translation>
    </message>
    <message>
        <source>&amp;Calcula</source>
        <comment>Calcula1</comment>
        <translation>&amp;Calcula</translation>
    </message>
    <message>
        <source>&amp;Salva</source>
        <comment>B_SalvaImagem</comment>
        <translation>&amp;Guarda</translation>
    </message>
    <message>
        <source>&amp;Salva imagem</source>
        <comment>SalvaImagem1</comment>
        <translation>&amp;Guarda imagen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <comment>Imprime1</comment>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>B_Exporta</comment>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>E&amp;xporta</source>
        <comment>Exporta1</comment>
        <translation>E&amp;xporta</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>B_Sair</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <comment>Sair1</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Período:</source>
        <comment>L_Periodo</comment>
        <translation>&amp;Período:</translation>
    </message>
    <message>
        <source>até</source>
        <comment>L_Ate</comment>
        <translation>hasta</translation>
    </message>
    <message>
        <source>&amp;Empresa visitada:</source>
        <comment>L_Empresa</comment>
        <translation>&amp;Empresa visitada:</translation>
    </message>
    <message>
        <source>Visitas por dia</source>
        <comment>IDS_0</comment>
        <translation>Visitas por día</translation>
    </message>
    <message>
        <source>Visitas por hora</source>
        <comment>IDS_1</comment>
        <translation>Visitas por hora</translation>
    </message>
    <message>
        <source>Pessoas na planta</source>
        <comment>IDS_2</comment>
        <translation>Personas en la planta</translation>
    </message>
    <message>
        <source>Permanência</source>
        <comment>IDS_3</comment>
        <translation>Permanencia</translation>
    </message>
    <message>
        <source>Empresas visitantes</source>
        <comment>IDS_4</comment>
        <translation>Empresas visitantes</translation>
    </message>
    <message>
        <source>Funcionários visitados</source>
        <comment>IDS_5</comment>
        <translation>Empleados visitados</translation>
    </message>
    <message>
        <source>Dia</source>
        <comment>IDS_6</comment>
        <translation>Día</translation>
    </message>
    <message>
        <source>Visitas</source>
        <comment>IDS_7</comment>
        <translation>Visitas</translation>
    </message>
    <message>
        <source>Hora</source>
        <comment>IDS_8</comment>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Entradas</source>
        <comment>IDS_9</comment>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Saídas</source>
        <comment>IDS_10</comment>
        <translation>Salidas</translation>
    </message>
    <message>
        <source>Pessoas</source>
        <comment>IDS_11</comment>
        <translation>Personas</translation>
    </message>
    <message>
        <source>Minutos</source>
        <comment>IDS_12</comment>
        <translation>Minutos</translation>
    </message>
    <message>
        <source>Média</source>
        <comment>IDS_13</comment>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>Maior</source>
        <comment>IDS_14</comment>
        <translation>Mayor</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>IDS_15</comment>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>IDS_16</comment>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Permanência média: %1 min; maior: %2 min; %3 visitas com saída; %4 em aberto (contadas na planta até o fim do período).</source>
        <comment>IDS_17</comment>
        <translation>Permanencia promedio: %1 min; mayor: %2 min; %3 visitas con salida; %4 abiertas (contadas en la planta hasta el fin del período).</translation>
    </message>
    <message>
        <source>(todas)</source>
        <comment>IDS_18</comment>
        <translation>(todas)</translation>
    </message>
    <message>
        <source>Salvar imagem</source>
        <comment>IDS_19</comment>
        <translation>Guardar imagen</translation>
    </message>
    <message>
        <source>Imagens PNG (*.png)</source>
        <comment>IDS_20</comment>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1</source>
        <comment>IDS_21</comment>
        <translation>No fue posible grabar el archivo %1</translation>
    </message>
    <message>
        <source>O período é inválido.</source>
        <comment>IDS_22</comment>
        <translation>El período no es válido.</translation>
    </message>
    <message>
        <source>Visitas em aberto</source>
        <comment>IDS_23</comment>
        <translation>Visitas abiertas</translation>
    </message>
</context>
</TS>
